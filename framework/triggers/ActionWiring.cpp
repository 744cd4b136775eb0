/*
 * Walks the actions below a root, collects the settings problems they report, and follows the
 * links from FiresAtOnce depth first to find actions that lead back to themselves.
 */
#include "framework/triggers/ActionWiring.h"

#include <algorithm>

#include "framework/triggers/ActionBase.h"
#include "platform/core/SceneNode.h"

namespace framework {
namespace {

std::string Describe(const ActionBase& action) {
    return action.Node().Name() + ":" + std::string(action.TypeName());
}

// The path of actions from `from` that leads back to `start` by actions that pass a call on at
// once; empty when there is none.
bool FindLoop(const ActionBase& start, const ActionBase& from, std::vector<const ActionBase*>& path) {
    for (const ActionBase* next : from.FiresAtOnce()) {
        if (!next) continue;
        // Tested before the search of the path, because the path begins with `start` and the
        // search would skip it.
        if (next == &start) {
            path.push_back(next);
            return true;
        }
        // Stops the descent in a loop that does not contain `start`, which would otherwise recurse
        // without end. That loop is found when one of its own members is the start.
        if (std::find(path.begin(), path.end(), next) != path.end()) continue;
        path.push_back(next);
        if (FindLoop(start, *next, path)) return true;
        path.pop_back();
    }
    return false;
}

}  // namespace

std::vector<ActionWiringIssue> CheckActionWiring(const platform::SceneNode& root) {
    std::vector<ActionWiringIssue> issues;
    for (ActionBase* action : root.GetComponentsInChildren<ActionBase>(true)) {
        std::vector<ActionBase::Problem> problems;
        action->CheckSettings(problems);
        for (ActionBase::Problem& p : problems) issues.push_back({&action->Node(), action, p.field, p.message});
        // Starts with the action and, on success, ends with it too, giving "A:SeriesAction ->
        // B:ToggleAction -> A:SeriesAction". Both members of such a loop get an issue of their
        // own.
        std::vector<const ActionBase*> path{action};
        if (FindLoop(*action, *action, path)) {
            std::string loop;
            for (const ActionBase* a : path) loop += (loop.empty() ? "" : " -> ") + Describe(*a);
            issues.push_back({&action->Node(), action, "", "fires itself before it returns, without end: " + loop});
        }
    }
    return issues;
}

}  // namespace framework
