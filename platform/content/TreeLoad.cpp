/*
 * Loads a content file as a node tree in budgeted slices. The first work parses the file and lists
 * the templates it refers to; those are then loaded one by one, and a TreeBuilder creates the tree
 * last. One Step can pass through several stages while budget remains.
 */
#include "platform/content/detail/TreeLoad.h"

#include <algorithm>

#include "platform/content/ContentError.h"
#include "platform/content/Template.h"
#include "platform/reflect/detail/JsonFields.h"
#include "platform/resources/Resources.h"

namespace platform::detail {

TreeLoad::TreeLoad(std::string fullPath, std::string name, bool templateMode, RootsOf rootsOf)
    : fullPath_(std::move(fullPath)), name_(std::move(name)), templateMode_(templateMode), rootsOf_(std::move(rootsOf)) {}

TreeLoad::~TreeLoad() = default;

bool TreeLoad::Step(int budget) {
    budget = std::max(budget, 1);
    while (budget > 0) {
        if (!parsed_) {
            doc_ = ParseJson(Resources::ReadFile(fullPath_), fullPath_);
            std::vector<const nlohmann::ordered_json*> roots;
            std::vector<std::string> paths;
            rootsOf_(doc_, roots, paths);
            for (const auto* r : roots)
                for (std::string& t : TemplateReferences(*r))
                    if (!Resources::IsLoaded(t, typeid(Template)) &&
                        std::find(templates_.begin(), templates_.end(), t) == templates_.end())
                        templates_.push_back(std::move(t));
            // The roots point into doc_, which is a member declared before the builder so that it
            // outlives it.
            builder_ = std::make_unique<TreeBuilder>(roots, paths, name_, templateMode_);
            parsed_ = true;
            fileUnitsDone_ = kFileUnits;
            // Charged after the work, so it can overshoot: a budget of 1 still parses the file and
            // ends at -7.
            budget -= kFileUnits;
        } else if (nextTemplate_ < templates_.size()) {
            // Loaded ahead into the cache, where the build finds it. A broken one is left for the
            // build to report, with the place in this file that refers to it.
            try {
                Resources::Load<Template>(templates_[nextTemplate_]);
            } catch (const ContentError&) {
            }
            // Advances after a failed load too, so it is not retried and progress stays on course.
            ++nextTemplate_;
            fileUnitsDone_ += kFileUnits;
            budget -= kFileUnits;
        } else {
            const int before = builder_->UnitsDone();
            if (builder_->Step(budget)) return true;
            budget -= std::max(builder_->UnitsDone() - before, 1);
        }
    }
    return false;
}

float TreeLoad::Progress() const {
    if (!parsed_) return 0;
    // With 2 templates and 40 builder units the total is 8 * 3 + 40 = 64.
    const int total = kFileUnits * int(1 + templates_.size()) + builder_->UnitsTotal();
    const int done = fileUnitsDone_ + builder_->UnitsDone();
    return total > 0 ? std::min(1.0f, float(done) / float(total)) : 1.0f;
}

BuiltTree TreeLoad::Take() { return builder_->Take(); }

}  // namespace platform::detail
