// The file backend over each serializer: one file per key in the save folder, values that read
// back as written, damaged files that read as the empty value with a log line, file-system errors
// that reach the caller, and crash temporaries that are never keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/FileSaveService.h"
#include "persistence/FileSavingConfiguration.h"
#include "persistence/JsonSerializer.h"
#include "persistence/SaveConfig.h"
#include "persistence/SaveTypeNames.h"
#include "persistence/SaveValue.h"
#include "persistence/serial/SerialError.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "tests/persistence/SaveFilesFixture.h"

namespace {

namespace fs = std::filesystem;
using persistence::FileSaveService;
using persistence::SaveList;
using persistence::SaveObject;
using persistence::SaveValue;

// A record saved and loaded through VisitFields. Its level defaults to 0, so a loaded 12 must have
// come from the file.
struct Progress {
    int32_t level = 0;
    float speed = 0;
    std::string name;
    std::vector<int32_t> stars;
    platform::Vec3 spawn;
    // The visitor gets each field by reference under a name, so this one method serves both for
    // writing the record and for filling it on load.
    void VisitFields(platform::FieldVisitor& v) {
        v.Field("level", level);
        v.Field("speed", speed);
        v.Field("name", name);
        v.Field("stars", stars);
        v.Field("spawn", spawn);
    }
};

SQUAD_SAVE_TYPE_NAME("tests.Placement");

// A tree with every kind of value the serializers carry.
SaveValue EveryKind() {
    SaveObject record{"tests.Placement", {}};
    record.members = {{"LocalPosition", platform::Vec3{1.5f, -2, 3}},
                      {"LocalRotation", platform::Quat{0, 0.70710677f, 0, 0.70710677f}},
                      {"LocalScale", platform::Vec3{1, 1, 1}}};
    // Has no type name, unlike the record above, so the tree covers both named and unnamed
    // objects.
    SaveObject map;
    // The values are picked to expose losses. 1 << 40 does not fit in 32 bits, and is widened
    // before the shift because shifting a 32-bit one that far is undefined. 0.1f and 0.1 are
    // different numbers, so float and double must stay apart. The quotes, tag and ampersand need
    // escaping in JSON or XML, and a member called "$type" must remain plain data although the
    // JSON form uses that name for types. One text and one record occur twice.
    map.members = {{"int", int32_t{-7}},         {"float", 0.1f},
                   {"double", 0.1},               {"long", int64_t{1} << 40},
                   {"yes", true},                 {"text", "héllo \"quoted\" <tag> & more"},
                   {"empty", ""},                 {"none", SaveValue{}},
                   {"vec2", platform::Vec2{1, 2}}, {"vec4", platform::Vec4{1, 2, 3, 4}},
                   {"vec2i", platform::Vec2i{-1, 2}}, {"vec3i", platform::Vec3i{1, -2, 3}},
                   {"color", platform::Color{0.25f, 0.5f, 0.75f, 1}}, {"record", record},
                   {"floats", SaveList{1.0f, 2.5f}}, {"mixed", SaveList{int32_t{1}, "two", SaveValue{}, record}},
                   {"again", "héllo \"quoted\" <tag> & more"}, {"nested", SaveObject{"", {{"$type", "not a type"}}}},
                   {"emptyList", SaveList{}}};
    return map;
}

}  // namespace

namespace persistence {
// Failures show the tree as the JSON serializer writes it.
void PrintTo(const SaveValue& value, std::ostream* out) {
    // GoogleTest finds PrintTo through the namespace of its argument, so the function has to stand
    // in the namespace of SaveValue.
    std::ostringstream text;
    JsonSerializer().Serialize(value, text, TextEncoding::Default);
    *out << text.str();
}
}  // namespace persistence

namespace {

// Runs each test below once per serializer; the parameter is the serializer's name.
class FileSaveServiceTest : public ::testing::TestWithParam<const char*> {
protected:
    // Declared before the service so that it is built first and destroyed last: the service works
    // in the folders and with the serializer set up here.
    squad_test::SaveFilesEngine engine{GetParam()};
    FileSaveService service;
};

TEST_P(FileSaveServiceTest, SavesOneFilePerKeyInTheApplicationsSaveFolder) {
    const std::string path = service.GetFullPath("A");
    EXPECT_EQ(service.GetDirectoryPath(), (engine.AppFolder() / "Saves").string());
    EXPECT_EQ(path, (engine.AppFolder() / "Saves" / "A.sav").string());

    EXPECT_FALSE(service.HasKey(path));
    // A missing file gives the caller's default, unlike a damaged one, which gives the empty
    // value.
    EXPECT_EQ(service.Load<int32_t>(path, 5), 5);
    EXPECT_EQ(service.Load<std::string>(path, "none"), "none");

    service.Save<int32_t>(path, 1);  // creates the folder, then the file
    service.Save<int32_t>(path, 2);
    EXPECT_TRUE(service.HasKey(path));
    EXPECT_EQ(service.Load<int32_t>(path, 5), 2);
    // Listing the folder itself, not the keys, also shows that two saves left neither a second
    // file nor a temporary.
    EXPECT_EQ(std::vector<std::string>{fs::path(path).filename()},
              [&] {
                  std::vector<std::string> names;
                  for (const auto& e : fs::directory_iterator(service.GetDirectoryPath())) names.push_back(e.path().filename());
                  return names;
              }());
}

TEST_P(FileSaveServiceTest, TypedValuesAndRecordsReadBackAsWritten) {
    service.Save<int32_t>(service.GetFullPath("int"), -42);
    service.Save<float>(service.GetFullPath("float"), 0.1f);
    service.Save<std::string>(service.GetFullPath("text"), "Привет, <world> & \"you\"");
    // Each field differs from its default in Progress, so one that is dropped on the way shows up
    // below.
    Progress progress{12, 2.5f, "squad", {3, 2, 1}, {1, 2, 3}};
    service.Save(service.GetFullPath("record"), progress);
    service.Save(service.GetFullPath("vec"), platform::Vec3{0.5f, -1, 2});

    EXPECT_EQ(service.Load<int32_t>(service.GetFullPath("int"), 0), -42);
    EXPECT_EQ(service.Load<float>(service.GetFullPath("float"), 0), 0.1f);
    EXPECT_EQ(service.Load<std::string>(service.GetFullPath("text"), ""), "Привет, <world> & \"you\"");
    Progress loaded = service.Load(service.GetFullPath("record"), Progress{});
    EXPECT_EQ(loaded.level, 12);
    EXPECT_EQ(loaded.speed, 2.5f);
    EXPECT_EQ(loaded.name, "squad");
    EXPECT_EQ(loaded.stars, (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(loaded.spawn, (platform::Vec3{1, 2, 3}));
    EXPECT_EQ(service.Load(service.GetFullPath("vec"), platform::Vec3{}), (platform::Vec3{0.5f, -1, 2}));

    // A raw load has no requested type to go by, so the file itself must tell an integer from a
    // float.
    EXPECT_EQ(service.LoadRaw(service.GetFullPath("int")), persistence::RawValue{int32_t{-42}});
    EXPECT_EQ(service.LoadRaw(service.GetFullPath("float")), persistence::RawValue{0.1f});
    service.SaveRaw(service.GetFullPath("raw"), persistence::RawValue{std::string("abc")});
    EXPECT_EQ(service.LoadRaw(service.GetFullPath("raw")), persistence::RawValue{std::string("abc")});
}

TEST_P(FileSaveServiceTest, EveryKindOfValueInATreeReadsBackEqual) {
    const std::string path = service.GetFullPath("tree");
    const SaveValue tree = EveryKind();
    // Starts before the save, so errors logged while writing count as well as those while reading.
    platform::LogCapture log;
    service.SaveTree(path, tree);
    std::optional<SaveValue> loaded = service.LoadTree(path);
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, tree);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{});
    // A missing tree is an empty optional, which keeps it apart from a stored empty value.
    EXPECT_FALSE(service.LoadTree(service.GetFullPath("missing")));
}

TEST_P(FileSaveServiceTest, DamagedFilesReadAsTheEmptyValueWithALogLine) {
    // Each serializer gets all six: no bytes, binary noise, a lone zero byte, a type name that is
    // not saved here, cut XML and an unclosed JSON list. The zero byte is built by count because a
    // plain literal would give an empty string.
    const std::vector<std::string> damaged = {"", "\x01\x02garbage", std::string(1, '\0'), "{\"$type\": \"System.Diagnostics.Process\"}",
                                              "<int>5</int", "[1, 2"};
    // Nothing has been saved yet, and ofstream does not create folders.
    fs::create_directories(service.GetDirectoryPath());
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const std::string path = service.GetFullPath("damaged");
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before the loads below.
        std::ofstream(path, std::ios::binary) << bytes;
        platform::LogCapture log;
        EXPECT_EQ(service.Load<int32_t>(path, 5), 0);  // the empty value, not the default
        EXPECT_EQ(service.Load<std::string>(path, "default"), "");
        Progress record = service.Load(path, Progress{7, 1, "x", {}, {}});
        EXPECT_EQ(record.level, 0);
        // Three loads make at least three error lines; the check leaves room for a load that logs
        // more than one.
        EXPECT_GE(log.Count(platform::LogLevel::Error), 3u);
    }
    // A value of another kind is no crash either.
    service.Save<std::string>(service.GetFullPath("text"), "abc");
    platform::LogCapture log;
    // The file is well formed here, yet the result is again 0 and not the default 5.
    EXPECT_EQ(service.Load<int32_t>(service.GetFullPath("text"), 5), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "FileSaveService: " + service.GetFullPath("text") +
                                                           " holds a text, not an integer"));
}

TEST_P(FileSaveServiceTest, KeysAreTheFilesOfTheSaveFolderWithoutTemporaries) {
    const std::string a = service.GetFullPath("A"), b = service.GetFullPath("B");
    service.Save<int32_t>(a, 1);
    service.Save<int32_t>(b, 2);
    // A subfolder with a .sav file in it must neither be listed as a key nor be touched by
    // DeleteAll.
    fs::create_directories(fs::path(service.GetDirectoryPath()) / "sub");
    std::ofstream(fs::path(service.GetDirectoryPath()) / "sub" / "C.sav") << "kept";
    std::ofstream(platform::AtomicFile::TemporaryFor(a)) << "torn";

    std::vector<std::string> keys = service.GetAllKeys().ToVector();
    // The comparison includes the order, so A has to come before B however the directory lists
    // them.
    EXPECT_EQ(keys, (std::vector<std::string>{a, b}));
    for (const std::string& key : keys) EXPECT_TRUE(key.ends_with(".sav"));

    service.DeleteKey(service.GetFullPath("never-saved"));  // nothing to delete: no error
    service.DeleteAll();
    EXPECT_FALSE(service.HasKey(a));
    EXPECT_FALSE(service.HasKey(b));
    EXPECT_TRUE(fs::exists(fs::path(service.GetDirectoryPath()) / "sub" / "C.sav"));
    EXPECT_TRUE(service.GetAllKeys().ToVector().empty());
}

TEST_P(FileSaveServiceTest, FileSystemErrorsReachTheCaller) {
    // Has to come first, while no save has created the folder.
    EXPECT_THROW(service.DeleteAll(), persistence::SaveFileError);  // no save folder yet
    // LoadRaw takes no default, so a missing file is an error here, where Load would return its
    // fallback.
    EXPECT_THROW(service.LoadRaw(service.GetFullPath("missing")), persistence::SaveFileError);
    EXPECT_THROW(service.Save<int32_t>("", 1), persistence::SaveFileError);
    // Missing folders below the save folder are not created on the way.
    EXPECT_THROW(service.Save<int32_t>(service.GetDirectoryPath() + "/no/such/folder/x.sav", 1), persistence::SaveFileError);
    // The failed write left nothing in the save folder.
    EXPECT_TRUE(service.GetAllKeys().ToVector().empty());
}

TEST_P(FileSaveServiceTest, ATemporaryLeftByACrashIsGoneAfterTheNextStart) {
    const std::string path = service.GetFullPath("A");
    service.Save<int32_t>(path, 1);
    // Plays the part of a write cut off before its file could replace the real one; the saved 1
    // must survive it.
    const fs::path torn = platform::AtomicFile::TemporaryFor(path);
    std::ofstream(torn) << "half a";
    engine.Restart();
    FileSaveService next;
    EXPECT_EQ(next.Load<int32_t>(path, 0), 1);
    next.Save<int32_t>(next.GetFullPath("B"), 2);
    // Checked after the new service has loaded and saved once, so the test does not fix which step
    // removes the file.
    EXPECT_FALSE(fs::exists(torn));
}

// The name serves twice: it selects the serializer and, through the lambda, becomes the test's
// suffix, so it may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Serializers, FileSaveServiceTest, ::testing::Values("JsonSerializer", "BinarySerializer", "XmlSerializer"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

TEST(FileSaveServiceSettings, DefaultsAndThePersistentFolder) {
    persistence::FileSavingConfiguration configuration;
    EXPECT_EQ(configuration.FolderName, "Saves");
    EXPECT_EQ(configuration.FileFormat, "sav");
    EXPECT_EQ(configuration.SaveGameFolder, persistence::SaveGamePath::DataPath);
    // Pins the number behind the enumerator, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(persistence::SaveGamePath::PersistentDataPath), 0);

    squad_test::SaveFilesEngine engine("JsonSerializer");
    auto service = std::make_unique<FileSaveService>();
    EXPECT_EQ(service->GetDirectoryPath(), (engine.AppFolder() / "Saves").string());
    // The cast gives null for any other serializer, which shows that the name passed to the engine
    // decides the one in use.
    EXPECT_NE(dynamic_cast<persistence::JsonSerializer*>(persistence::SaveConfig().Serializer()), nullptr);
}

}  // namespace
