#pragma once

#include <string>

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

private:
    std::string path;
};
