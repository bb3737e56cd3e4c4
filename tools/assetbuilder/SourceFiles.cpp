/*
 * Reads source texts through a cache keyed by host path and collects the paths read in a sorted
 * set, which WriteDepfile turns into a Make rule. The rule covers only what was read or noted
 * before, so it must be written after the last read.
 */
#include "SourceFiles.h"

#include <fstream>
#include <sstream>

std::string SourceFiles::HostPath(const std::string& relative) const
{
    if (!relative.empty() && relative[0] == '/')
        return relative;
    return root + "/" + relative;
}

bool SourceFiles::ReadText(const std::string& relative, std::string& text, std::string& error)
{
    std::string path = HostPath(relative);
    auto cached = texts.find(path);
    if (cached != texts.end())
    {
        // No dependency is added here, because the first read already recorded this path.
        text = cached->second;
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    texts[path] = text;
    dependencies.insert(path);
    return true;
}

namespace
{
std::string EscapeMake(const std::string& path)
{
    std::string out;
    for (char c : path)
    {
        if (c == ' ' || c == '#')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}
} // namespace

bool SourceFiles::WriteDepfile(const std::string& depfile, const std::string& target,
                               std::string& error) const
{
    std::ofstream out(depfile, std::ios::binary);
    if (!out)
    {
        error = "cannot write " + depfile;
        return false;
    }
    out << EscapeMake(target) << ":";
    for (const std::string& d : dependencies)
        out << " \\\n  " << EscapeMake(d);
    out << "\n";
    return static_cast<bool>(out);
}
