#pragma once
// Where SerializableSingleton reads the objects it restores. The save facade sits above the
// framework, so it installs its record reader here when its module registers (persistence's
// SaveManager.cpp); until then, and for a key with nothing saved, a read gives empty text.
// Main thread only.
#include <functional>
#include <string>

namespace framework {

class SingletonStore {
public:
    // Returns the JSON text saved under the key, or empty text when nothing is saved.
    using RecordReader = std::function<std::string(const std::string& key)>;

    static void InstallReader(RecordReader reader);
    static std::string ReadRecord(const std::string& key);
};

}  // namespace framework
