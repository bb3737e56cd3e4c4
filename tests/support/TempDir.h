#pragma once

#include <string>
#include <vector>

// A fresh folder below the system's temporary folder, removed with everything in it when the test ends.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path; }
    // Host path of a name inside the folder.
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;
    // Every path below the folder, sorted: shows what a test wrote and what it left behind.
    std::vector<std::string> Tree() const;
    // The tree with each file's bytes ("name: bytes"): equal snapshots mean nothing changed.
    std::vector<std::string> Snapshot() const;

private:
    std::string path;
};
