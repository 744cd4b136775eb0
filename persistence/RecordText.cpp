#include "persistence/RecordText.h"

#include <nlohmann/json.hpp>

namespace persistence {

// The platform writes a vector on its own as an array; saved vectors are objects.
std::string Vec3ToJson(const platform::Vec3& v) {
    nlohmann::json j = {{"x", v.x}, {"y", v.y}, {"z", v.z}};
    return j.dump();
}

}  // namespace persistence
