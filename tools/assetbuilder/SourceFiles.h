#pragma once

#include <map>
#include <set>
#include <string>

// Reads the sources below data-src (and the system fonts) and remembers every file it read, so the build
// can rerun a unit exactly when one of them changes. Texts are read once and kept.
class SourceFiles
{
public:
    explicit SourceFiles(std::string root) : root(std::move(root)) {}

    std::string HostPath(const std::string& relative) const;

    bool ReadText(const std::string& relative, std::string& text, std::string& error);
    // An absolute host path outside the sources (a system font) that the output depends on.
    void NoteDependency(const std::string& hostPath) { dependencies.insert(hostPath); }

    // Make-style rule "target: dependencies", as Ninja reads depfiles.
    bool WriteDepfile(const std::string& depfile, const std::string& target, std::string& error) const;

private:
    std::string root;
    std::map<std::string, std::string> texts;
    std::set<std::string> dependencies;
};
