/*
 * Turns a content path and a C++ type into one shared object. The path is normalised, looked up in
 * the current engine's cache and, on a miss, resolved to a disk file for the type's loader to
 * read. The loader table is shared by the whole process, while the cache is a service of each
 * engine. Asynchronous loads run as tasks posted to the engine's main thread: built-in template
 * loads advance in slices that repost themselves, other assets load whole in one task. Both ways
 * use the same cache and extension-less keys, so they end up sharing objects.
 */
#include "platform/resources/Resources.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/content/ContentError.h"
#include "platform/content/detail/NodeBuilder.h"
#include "platform/content/detail/TreeLoad.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/detail/JsonFields.h"
#include "platform/resources/ContentLocation.h"

namespace platform {

namespace {

// The extension includes its dot, since it is compared with the tail of a key and with
// fs::path::extension().
struct LoaderEntry {
    std::string extension;
    Resources::Loader loader;
};

// Loaders belong to asset types, not to an engine: they are registered once, during static
// initialisation, and never change afterwards.
struct LoaderTable {
    std::map<std::type_index, LoaderEntry> loaders;
    // LoadAsyncErased reads this to choose between slices and the registered loader; without it, a
    // replaced Template loader would be bypassed by asynchronous loads.
    bool ownTemplateLoader = true;  // templates load the built-in way (and can be loaded in slices)
};

// Built on the first call, so static initialisers in other source files can register loaders
// whatever order they run in. The Template entry is already there by then, and a registration for
// Template replaces it.
LoaderTable& Loaders() {
    static LoaderTable s = [] {
        LoaderTable st;
        st.loaders.emplace(std::type_index(typeid(Template)),
                           LoaderEntry{".json", [](const std::string& full, const std::string& path) -> std::shared_ptr<void> {
                               // A template that contains itself (directly or not) would never end.
                               thread_local std::vector<std::string> loading;
                               // An asset is cached only after its loader returns, so the cache
                               // cannot stop the recursion. If A refers to B and B to A, the list
                               // is [A, B] when A is asked for again, and that load throws.
                               if (std::find(loading.begin(), loading.end(), path) != loading.end())
                                   throw ContentError(full, "", "the template contains itself");
                               loading.push_back(path);
                               // The entry has to come off on failure too: a path left behind
                               // would make the next attempt at a broken template report that it
                               // contains itself.
                               try {
                                   auto t = Template::FromJson(Resources::ReadFile(full), path);
                                   loading.pop_back();
                                   return t;
                               } catch (...) {
                                   loading.pop_back();
                                   throw;
                               }
                           }});
        return st;
    }();
    return s;
}

// The assets an engine has loaded, by type and content path.
class ResourceCache final : public EngineService {
public:
    explicit ResourceCache(Engine&) {}
    // The type is part of the key, so one path loaded as two types gives two separate objects.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets;
};

// Needs a current engine; ClearCache and ForgetLoaded check for one before they come here.
ResourceCache& Cache() { return Engine::Current().Service<ResourceCache>(); }

// "\Levels\Level1" becomes "Levels/Level1". Leading slashes must go because joining an absolute
// path to the root with fs::path would discard the root. Letter case and doubled inner slashes
// stay, so such spellings get keys of their own.
std::string Normalized(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    return path;
}

// The cache key of a content path for assets whose files end in `extension`.
std::string CacheKey(const std::string& path, const std::string& extension) {
    // Only one extension is cut, and only when something remains before it: "A.json.json" gives
    // "A.json", and ".json" stays as it is.
    std::string key = Normalized(path);
    // "Levels/Level1" and "Levels/Level1.json" are one asset.
    if (key.size() > extension.size() && key.compare(key.size() - extension.size(), extension.size(), extension) == 0)
        key.resize(key.size() - extension.size());
    return key;
}

// Uses find rather than operator[], so asking for an asset that is not loaded leaves no empty
// entry behind.
std::shared_ptr<void> Cached(std::type_index type, const std::string& key) {
    auto it = Cache().assets.find({type, key});
    return it != Cache().assets.end() ? it->second : nullptr;
}

}  // namespace

std::string Resources::ReadFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw ContentError(fullPath, "", "cannot read the file");
    std::ostringstream ss;
    // For an empty file this sets the stream's fail bit, but str() still returns an empty text, so
    // emptiness is left for the parser to judge.
    ss << in.rdbuf();
    return ss.str();
}

void ResourceRequest::OnCompleted(std::function<void(ResourceRequest&)> callback) {
    if (done_) callback(*this);
    else callbacks_.push_back(std::move(callback));
}

// The asset or the error must be set before this call, because callbacks read them from the
// request.
void ResourceRequest::Finish() {
    progress_ = 1;
    done_ = true;
    // Moved out first: a callback that calls OnCompleted again finds done_ set and runs at once,
    // so the list being walked never grows.
    auto callbacks = std::move(callbacks_);
    for (auto& c : callbacks) c(*this);
}

const std::string& Resources::DefaultContentRoot() {
    static const std::string root = FindContentRoot();
    return root;
}

const std::string& Resources::ContentRoot() {
    if (!Engine::HasCurrent()) return DefaultContentRoot();
    const std::string& root = Engine::Current().Settings().contentRoot;
    return root.empty() ? DefaultContentRoot() : root;
}

// Cache keys do not contain the root, so assets kept from the old root would be returned for files
// under the new one. Objects still held elsewhere live on through their shared pointers.
void Resources::SetContentRoot(std::string dir) {
    Engine& engine = Engine::Current();
    engine.Settings().contentRoot = std::move(dir);
    engine.Service<ResourceCache>().assets.clear();
}

std::string Resources::TypeNameOf(std::type_index type) {
    if (const RecordTypeInfo* info = TypeRegistry::FindRecord(type)) return info->name;
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return TypeRegistry::ShortName(status == 0 ? demangled.get() : type.name());
}

void Resources::ClearCache() {
    if (Engine::HasCurrent()) Cache().assets.clear();
}

void Resources::ForgetLoaded(std::type_index type) {
    if (!Engine::HasCurrent()) return;
    std::erase_if(Cache().assets, [&](const auto& entry) { return entry.first.first == type; });
}

std::string Resources::Locate(const std::string& path, const std::string& extension) {
    namespace fs = std::filesystem;
    fs::path base = fs::path(ContentRoot()) / Normalized(path);
    std::error_code ec;
    // The extension is appended, not swapped in: "Levels/Level1.v2" is tried as
    // "Levels/Level1.v2.json" first and then under its own name. With the error code overload, a
    // failed file check counts as not found instead of throwing.
    if (!extension.empty() && base.extension() != extension) {
        fs::path withExt = base;
        withExt += extension;
        if (fs::is_regular_file(withExt, ec)) return withExt.string();
    }
    if (fs::is_regular_file(base, ec)) return base.string();
    return {};
}

void Resources::RegisterLoaderErased(std::type_index type, std::string extension, Loader loader) {
    if (type == std::type_index(typeid(Template))) Loaders().ownTemplateLoader = false;
    Loaders().loaders.insert_or_assign(type, LoaderEntry{std::move(extension), std::move(loader)});
}

void Resources::ReadRecordFile(const std::string& fullPath, const FieldValue& value) {
    detail::JsonReadContext ctx;
    ctx.file = fullPath;
    ctx.unknownFieldsAreErrors = true;  // content is written by people: a typo must not pass silently
    detail::ReadJsonValue(detail::ParseJson(ReadFile(fullPath), fullPath), value, ctx, "");
}

// A registered loader wins over the fallback. Returns nullptr both for a missing file and for a
// type without a loader; an exception from the loader passes through before anything is cached, so
// the next call tries the file again.
std::shared_ptr<void> Resources::LoadErased(const std::string& path, std::type_index type, const Loader* fallback) {
    auto& cache = Cache().assets;
    const auto& loaders = Loaders().loaders;
    std::string key = Normalized(path);
    // This lookup settles paths given without extension. "Levels/Level1.json" misses here, is cut
    // to "Levels/Level1" below and is looked up again.
    if (auto it = cache.find({type, key}); it != cache.end()) return it->second;
    const Loader* loader = fallback;
    std::string extension = ".json";
    if (auto it = loaders.find(type); it != loaders.end()) {
        loader = &it->second.loader;
        extension = it->second.extension;
    }
    if (!loader || !*loader) return nullptr;
    // "Levels/Level1" and "Levels/Level1.json" are one asset.
    if (key.size() > extension.size() && key.compare(key.size() - extension.size(), extension.size(), extension) == 0) {
        key.resize(key.size() - extension.size());
        if (auto it = cache.find({type, key}); it != cache.end()) return it->second;
    }
    std::string file = Locate(key, extension);
    if (file.empty()) return nullptr;
    // The loader may load further assets and so add to the cache meanwhile; the std::map reference
    // stays valid through that.
    std::shared_ptr<void> asset = (*loader)(file, key);
    if (asset) cache[{type, key}] = asset;
    return asset;
}

bool Resources::IsLoaded(const std::string& path, std::type_index type) {
    std::string extension = ".json";
    if (auto it = Loaders().loaders.find(type); it != Loaders().loaders.end()) extension = it->second.extension;
    std::string key = Normalized(path);
    return Cached(type, key) || Cached(type, CacheKey(key, extension));
}

// The friend of ResourceRequest that drives templates loaded in slices.
class TemplateRequestLoader {
public:
    static void Start(std::shared_ptr<ResourceRequest> request, const std::string& path) {
        std::string key = CacheKey(path, ".json");
        std::string file = Resources::Locate(key, ".json");
        // A cached template completes the request even if its file has since disappeared.
        request->asset_ = Cached(typeid(Template), key);
        if (request->asset_ || file.empty()) {
            if (!request->asset_) request->error_ = "no asset '" + path + "'";
            request->Finish();
            return;
        }
        // The whole document is the single root of a template. The file name is captured by value
        // because the load outlives this function.
        auto load = std::make_shared<detail::TreeLoad>(file, key, true,
                                                       [file](const nlohmann::ordered_json& doc, std::vector<const nlohmann::ordered_json*>& roots,
                                                              std::vector<std::string>& paths) {
                                                           if (!doc.is_object())
                                                               throw ContentError(file, "", "expected a node object, got " + detail::KindName(doc));
                                                           roots.push_back(&doc);
                                                           paths.emplace_back();
                                                       });
        Slice(std::move(request), std::move(load), std::move(key));
    }

private:
    // Does one step per task and reposts itself while work remains. The captured pointers keep the
    // request and the load alive even if the caller drops its request.
    static void Slice(std::shared_ptr<ResourceRequest> request, std::shared_ptr<detail::TreeLoad> load, std::string key) {
        try {
            if (!load->Step()) {
                // Newly found files can lower the load's own figure: after 0.5, a reported 0.33
                // still shows 0.5. The cap of 0.99 leaves 1 to Finish.
                request->progress_ = std::max(request->progress_, std::min(load->Progress(), 0.99f));
                Engine::Current().MainThread().Post([request, load, key] { Slice(request, load, key); });
                return;
            }
            // A load of the same template made meanwhile keeps its place: one asset per path.
            std::shared_ptr<void> asset = Cached(typeid(Template), key);
            if (!asset) {
                asset = detail::TemplateFromTree(load->Take(), key);
                Cache().assets[{typeid(Template), key}] = asset;
            }
            request->asset_ = std::move(asset);
        } catch (const ContentError& e) {
            request->error_ = e.what();
        }
        // Outside the try, so success and a ContentError both complete the request, and an
        // exception from a callback is not recorded as a load error.
        request->Finish();
    }
};

// Even a cached asset completes in a posted task, so the caller has the request in hand before it
// finishes.
std::shared_ptr<ResourceRequest> Resources::LoadAsyncErased(const std::string& path, std::type_index type, Loader fallback) {
    auto request = std::make_shared<ResourceRequest>();
    if (type == std::type_index(typeid(Template)) && Loaders().ownTemplateLoader) {
        Engine::Current().MainThread().Post([request, path] { TemplateRequestLoader::Start(request, path); });
        return request;
    }
    Engine::Current().MainThread().Post([request, path, type, fallback = std::move(fallback)] {
        try {
            request->asset_ = LoadErased(path, type, fallback ? &fallback : nullptr);
            if (!request->asset_) request->error_ = "no asset '" + path + "'";
        } catch (const ContentError& e) {
            request->error_ = e.what();
        }
        request->Finish();
    });
    return request;
}

}  // namespace platform
