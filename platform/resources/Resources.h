#pragma once
// Assets by path below the content root (default: found at run time, see ContentLocation.h;
// overridable, e.g. by the game's --content DIR). Paths use '/' and may omit ".json".
// The root is the current engine's setting (EngineSettings::contentRoot) and the cache is the
// current engine's: two engines never see each other's assets. Loaders are per asset type.
//
// Load<T>(path): the cached asset, or loads it; nullptr when no such file exists (or the type
// has no loader); throws ContentError when the file exists but is broken. Built-in loaders:
// Template, and every reflected record type (a JSON object read with json::Read). Other
// modules register loaders for their kinds (audio clips, textures) with RegisterLoader<T>.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/content/Template.h"

namespace platform {

struct FieldValue;

// Progress of an asynchronous load; completes on a later engine frame.
class ResourceRequest {
public:
    // 0..1, never going back. A template counts its file, the templates it refers to that are not
    // loaded yet (one file each) and its nodes built, a bounded amount of it each frame; other
    // assets are one file: 0 until done.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // The asset once done (nullptr when missing or broken; see Error()).
    std::shared_ptr<void> AssetErased() const { return asset_; }
    template <class T> std::shared_ptr<T> Asset() const { return std::static_pointer_cast<T>(asset_); }
    const std::string& Error() const { return error_; }
    // Called once when done (at once if it already is).
    void OnCompleted(std::function<void(ResourceRequest&)> callback);

private:
    friend class Resources;
    friend class TemplateRequestLoader;
    float progress_ = 0;
    bool done_ = false;
    std::shared_ptr<void> asset_;
    std::string error_;
    std::vector<std::function<void(ResourceRequest&)>> callbacks_;
    void Finish();
};

class Resources {
public:
    // `fullPath` is the file on disk (with extension); `path` the content path as asked.
    using Loader = std::function<std::shared_ptr<void>(const std::string& fullPath, const std::string& path)>;

    // The current engine's root; the default root when no engine is current.
    static const std::string& ContentRoot();
    static const std::string& DefaultContentRoot();
    // Changes the current engine's root and clears its cache.
    static void SetContentRoot(std::string dir);
    // The file for a content path ("Levels/Level1" -> "<root>/Levels/Level1.json"), or "" if none.
    static std::string Locate(const std::string& path, const std::string& extension = ".json");
    // The whole file on disk (a full path, as Locate gives) as text; throws ContentError naming
    // the file when it cannot be read.
    static std::string ReadFile(const std::string& fullPath);

    template <class T> static std::shared_ptr<T> Load(const std::string& path);
    // The configuration asset of type T: "Configs/<TypeName>.json" (registered or C++ short name).
    template <class T> static std::shared_ptr<T> LoadConfig() { return Load<T>("Configs/" + TypeNameOf(typeid(T))); }
    static std::string TypeNameOf(std::type_index type);
    // Starts an asynchronous load on the current engine (done within the next frames; a large
    // template takes a frame per slice of its work, see ResourceRequest::Progress).
    template <class T> static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);

    // Registers the loader for assets of type T; `extension` is tried when the path has none.
    template <class T> static void RegisterLoader(std::string extension, Loader loader) {
        RegisterLoaderErased(typeid(T), std::move(extension), std::move(loader));
    }
    static void ClearCache();  // the current engine's cache
    // Forgets the cached assets of one type only: the next Load reads them again, while assets of
    // other types keep their identity (holders and listeners stay with the same objects).
    static void ForgetLoaded(std::type_index type);
    // Whether the asset of that type is in the cache (loaded, not merely on disk).
    static bool IsLoaded(const std::string& path, std::type_index type);

    static std::shared_ptr<void> LoadErased(const std::string& path, std::type_index type, const Loader* fallback);
    static std::shared_ptr<ResourceRequest> LoadAsyncErased(const std::string& path, std::type_index type, Loader fallback);
    static void RegisterLoaderErased(std::type_index type, std::string extension, Loader loader);

    // A reader for reflected records that T's default loader uses.
    static void ReadRecordFile(const std::string& fullPath, const FieldValue& value);

private:
    template <class T> static Loader DefaultLoader();
};

}  // namespace platform

// The template definitions (they read reflected records through FieldVisitor.h).
#include "platform/resources/detail/ResourcesImpl.h"
