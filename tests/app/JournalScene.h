#pragma once

#include "app/Scene.h"

#include <string>
#include <utility>
#include <vector>

// A scene that writes what happens to it into a shared journal, and switches on request: from its Enter
// (every time) or from its next Update (once).
class JournalScene : public Scene
{
public:
    JournalScene(const char* name, std::vector<std::string>& journal) : journal(journal) { key = name; }
    ~JournalScene() override { journal.push_back(std::string("delete ") + key.CStr()); }

    int Enter() override
    {
        journal.push_back(std::string("enter ") + key.CStr());
        if (!nextOnEnter.empty())
            nextKey = nextOnEnter.c_str();
        return 1;
    }
    int Leave() override
    {
        journal.push_back(std::string("leave ") + key.CStr());
        return 1;
    }
    int Update(float step, int) override
    {
        journal.push_back(std::string("update ") + key.CStr() + " " + std::to_string(step));
        lastStep = step;
        if (!nextOnUpdate.empty())
            nextKey = std::exchange(nextOnUpdate, std::string()).c_str();
        return updateResult;
    }
    int Render() override
    {
        journal.push_back(std::string("render ") + key.CStr());
        return renderResult;
    }
    void AfterRender() override { journal.push_back(std::string("after render ") + key.CStr()); }

    std::string nextOnEnter;
    std::string nextOnUpdate;
    float lastStep = -1.0f;
    int updateResult = 1;
    int renderResult = 1;
    std::vector<std::string>& journal;
};
