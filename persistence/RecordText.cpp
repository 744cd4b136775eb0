#include "persistence/RecordText.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace persistence {

std::string Vec3ToJson(const platform::Vec3& v) {
    nlohmann::json j = {{"x", v.x}, {"y", v.y}, {"z", v.z}};
    return j.dump();
}

platform::Vec3 Vec3FromJson(const std::string& text, const std::string& key) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("Saved value '" + key + "' is not JSON: " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error("Saved value '" + key + "' is not a JSON object");
    platform::Vec3 v{};
    if (auto it = j.find("x"); it != j.end() && it->is_number()) v.x = it->get<float>();
    if (auto it = j.find("y"); it != j.end() && it->is_number()) v.y = it->get<float>();
    if (auto it = j.find("z"); it != j.end() && it->is_number()) v.z = it->get<float>();
    return v;
}

}  // namespace persistence
