#pragma once
// The object type names the file serializers write and the only ones they accept when reading:
// a type is never created from a name found in a file unless it is listed here. The engine
// values have fixed names (their surrogates' classes); record types register theirs once at
// start-up (SQUAD_SAVE_TYPE_NAME), e.g. "persistence.TransformData".
#include <string>
#include <string_view>
#include <vector>

namespace persistence {

class SaveTypeNames {
public:
    // The class of a plain map (an object with an empty type name).
    static constexpr const char* kMap = "persistence.SaveMap";
    // The library the binary format files every class under.
    static constexpr const char* kLibrary = "SquadRun, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static constexpr const char* kVec2 = "platform.Vec2";
    static constexpr const char* kVec3 = "platform.Vec3";
    static constexpr const char* kVec4 = "platform.Vec4";
    static constexpr const char* kVec2i = "platform.Vec2i";
    static constexpr const char* kVec3i = "platform.Vec3i";
    static constexpr const char* kQuat = "platform.Quat";
    static constexpr const char* kColor = "platform.Color";

    static void Register(std::string name);
    // A registered record type (not the map, not an engine value).
    static bool IsRecord(std::string_view name);
    static std::vector<std::string> Records();
};

}  // namespace persistence

#define SQUAD_SAVE_TYPE_NAME_CAT2(a, b) a##b
#define SQUAD_SAVE_TYPE_NAME_CAT(a, b) SQUAD_SAVE_TYPE_NAME_CAT2(a, b)
#define SQUAD_SAVE_TYPE_NAME(name)                                                                  \
    static const bool SQUAD_SAVE_TYPE_NAME_CAT(squadSaveTypeName, __LINE__) = [] {                  \
        ::persistence::SaveTypeNames::Register(name);                                               \
        return true;                                                                                \
    }()
