/*
 * Gathers the changed .json paths reported by the folder watcher and, after a quiet spell, applies
 * them to the running game as one batch. Update fills pending_ and, once that settles, joins it to
 * the batch held in waiting_ and hands both to Apply. Apply checks the files that exist first and
 * acts only when none has an error, so one broken file holds back the whole batch. Describe
 * shortens a checker's message for error_.
 */
#include "app/window/HotReload.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include <nlohmann/json.hpp>

#include "app/ContentValidator.h"
#include "flow/game/GameContext.h"
#include "framework/config/DataAsset.h"
#include "framework/diagnostics/LoadFailure.h"
#include "platform/content/JsonPathLine.h"
#include "platform/content/Template.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace app::window {

namespace fs = std::filesystem;

namespace {

// Editors write a file in a burst (or through a temporary file and a rename): act once it is quiet.
constexpr double kSettleSeconds = 0.25;

// Goes by the keys alone: {"children": []} counts, the same object with a "$type" does not. Text
// that failed to parse arrives as a discarded value, which is no object, and gives false.
bool IsNodeTree(const nlohmann::json& j) {
    if (!j.is_object() || j.contains("$type")) return false;
    return j.contains("components") || j.contains("children") || j.contains("template");
}

// A failed read gives empty text instead of an exception, which would end the whole batch in
// Apply's catch.
std::string ReadText(const fs::path& file) {
    try {
        return platform::Resources::ReadFile(file.string());
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// watcher_ is built from root_, so root_ must stay declared before it in the class.
HotReload::HotReload(std::string contentRoot) : root_(std::move(contentRoot)), watcher_(root_) {
    if (watcher_.Ok()) platform::Log::Info("Watching " + root_ + " for content changes");
    else platform::Log::Warning("Cannot watch " + root_ + " for content changes: no reload while playing");
}

void HotReload::Update(double now) {
    for (std::string& rel : watcher_.Poll()) {
        // The length test comes first: on a shorter name size() - 5 would wrap round and compare
        // would throw.
        if (rel.size() < 5 || rel.compare(rel.size() - 5, 5, ".json") != 0) continue;
        if (std::find(pending_.begin(), pending_.end(), rel) == pending_.end()) pending_.push_back(std::move(rel));
        lastChange_ = now;
    }
    // Each further .json change restarts the wait: after writes at 10.0 and 10.2 s the batch is
    // applied from 10.45 s on. With nothing pending, a held batch is not retried either.
    if (pending_.empty() || now - lastChange_ < kSettleSeconds) return;
    std::vector<std::string> batch = std::move(waiting_);
    waiting_.clear();
    for (std::string& rel : pending_)
        if (std::find(batch.begin(), batch.end(), rel) == batch.end()) batch.push_back(std::move(rel));
    pending_.clear();
    Apply(batch);
}

std::string HotReload::Describe(const std::string& rel, const std::string& text, const std::string& error) const {
    // "<full file>: <path>: <message>" -> "<rel>:<line>: <path>: <message>"
    const std::string full = (fs::path(root_) / rel).string();
    // With root "content", the error "content/Configs/a.json: /speed: too low" is cut to "/speed:
    // too low" (the 2 covers the colon and space), and "/speed" is then the path looked up in the
    // text.
    std::string rest = error.compare(0, full.size() + 2, full + ": ") == 0 ? error.substr(full.size() + 2) : error;
    int line = 0;
    std::smatch m;
    static const std::regex parserLine("at line ([0-9]+)");
    if (std::regex_search(rest, m, parserLine)) {
        line = std::stoi(m[1].str());  // malformed text: where the parser stopped
    } else if (!rest.empty() && rest[0] == '/') {
        line = platform::LineOfJsonPath(text, rest.substr(0, rest.find(": ")));
    }
    return rel + (line > 0 ? ":" + std::to_string(line) : "") + ": " + rest;
}

void HotReload::Apply(const std::vector<std::string>& files) {
    try {
        // Checks and the restarted level read the templates again. Other assets keep their
        // objects: a currency read anew would lose the listeners of the loaded one.
        platform::Resources::ForgetLoaded(typeid(platform::Template));
        std::string errors;
        for (const std::string& rel : files) {
            const fs::path file = fs::path(root_) / rel;
            if (!fs::exists(file)) continue;  // removed: what was loaded from it stays
            const std::string text = ReadText(file);
            for (const std::string& e : CheckContentFile(root_, file.string()))
                errors += (errors.empty() ? "" : "\n") + Describe(rel, text, e);
        }
        if (!errors.empty()) {
            // The sound files are kept too, since none has been applied yet. The warning is logged
            // only when its text differs, so saving the same mistake again does not repeat it.
            waiting_ = files;
            if (errors != error_) platform::Log::Warning("Content reload waits for a fix:\n" + errors);
            error_ = errors;
            return;
        }
        error_.clear();

        // After a failed load, a batch that passes the checks asks for a restart even if it holds
        // only a configuration.
        bool restartLevel = framework::LoadFailure::Happened();
        for (const std::string& rel : files) {
            const fs::path file = fs::path(root_) / rel;
            if (!fs::exists(file)) continue;
            const std::string text = ReadText(file);
            if (rel.starts_with("Scenes/")) {
                platform::Log::Info("Reload: " + rel + " is read when its scene loads next");
                continue;
            }
            nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
            if (IsNodeTree(j)) {
                restartLevel = true;
                continue;
            }
            if (!rel.starts_with("Configs/")) {
                platform::Log::Info("Reload: " + rel + " is read at the next start");
                continue;
            }
            // A configuration is read again in place: its holders keep their pointers.
            std::string path = rel.substr(0, rel.size() - 5);
            std::shared_ptr<framework::DataAsset> live = framework::AssetSource::Load(path);
            if (!live) continue;
            const framework::DataAssetType* type = framework::DataAssetTypes::Find(std::type_index(typeid(*live)));
            if (!type || !type->read) continue;
            type->read(text, *live, file.string());
            platform::Log::Info("Reloaded " + rel);
        }
        // One restart after the loop covers several templates and finds the configurations already
        // read again.
        if (!restartLevel) return;
        flow::GameContext* context = flow::GameContext::Instance();
        flow::LevelManagerBase* manager = context ? context->LevelManager() : nullptr;
        if (!manager) return;
        // Cleared before the restart, so that a failure recorded during it stays.
        framework::LoadFailure::Clear();
        platform::Log::Info("Reload: restarting the current level");
        manager->RestartLevel();
    } catch (const std::exception& e) {
        // Whatever a reload meets, the game goes on: the error stays on screen until a change mends it.
        waiting_ = files;
        error_ = std::string("reload failed: ") + e.what();
        platform::Log::Error(error_);
    }
}

}  // namespace app::window
