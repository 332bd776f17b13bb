#pragma once

// What a check found in one run, by rule: for the first few controls or fields that broke a
// rule, the first case and the number of the action after which it showed.
// A run stops collecting after a dozen rules, as later ones tend to follow from the first.

#include <map>
#include <sstream>
#include <string>

namespace wholeeditor
{
class Findings
{
public:
    explicit Findings (size_t rulesToCollect = 12) : maxRules (rulesToCollect) {}

    // The action the next findings belong to.
    void at (int action) { currentAction = action; }

    void add (const std::string& rule, const std::string& subject, const std::string& detail)
    {
        if (found.count (rule) == 0 && full())
            return;
        if (auto& subjects = found[rule]; subjects.size() < 8 && subjects.count (subject) == 0)
            subjects[subject] = "after action " + std::to_string (currentAction) + ": " + detail;
    }

    bool empty() const { return found.empty(); }
    bool full() const { return found.size() >= maxRules; }

    std::string text() const
    {
        std::ostringstream s;
        for (const auto& [rule, subjects] : found)
        {
            s << "FOUND " << rule << "\n";
            for (const auto& [subject, detail] : subjects)
                s << "    " << subject << " " << detail << "\n";
        }
        return s.str();
    }

private:
    std::map<std::string, std::map<std::string, std::string>> found;
    int currentAction = 0;
    size_t maxRules;
};
} // namespace wholeeditor
