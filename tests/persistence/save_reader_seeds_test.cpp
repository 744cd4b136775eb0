// The save-file fuzz targets over their seed corpora and every cut and single-byte change of each
// seed: a short, deterministic run of what fuzz/run does at length.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/SaveFuzzTargets.h"

namespace {

// Each seed is read whole and in binary mode, so no byte is translated on the way in. A missing
// corpus folder makes directory_iterator throw, which fails the test.
std::vector<std::string> Seeds(const std::string& target) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SQUAD_SOURCE_DIR) / "fuzz/corpus" / target))
        files.push_back(entry.path());
    // The directory is listed in no fixed order; sorting by path gives the same order of runs each
    // time.
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        seeds.push_back(bytes.str());
    }
    return seeds;
}

// The body answers with an empty string on success and a message otherwise. A seed of 10 bytes
// runs 61 times: once intact, 10 cuts and 50 byte changes.
void RunMutations(const std::string& target, const std::function<std::string(std::string_view)>& body) {
    const std::vector<std::string> seeds = Seeds(target);
    // Without this check an empty corpus would pass with nothing run.
    ASSERT_FALSE(seeds.empty());
    for (const std::string& seed : seeds) {
        ASSERT_EQ(body(seed), "");
        // Cuts start at the empty input and stop one byte short of the seed, which has just run.
        for (size_t n = 0; n < seed.size(); ++n) ASSERT_EQ(body(seed.substr(0, n)), "") << "cut at " << n;
        for (size_t i = 0; i < seed.size(); ++i)
            for (unsigned char change : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                std::string mutated = seed;
                mutated[i] = static_cast<char>(change);
                ASSERT_EQ(body(mutated), "") << "byte " << i << " set to " << int(change);
            }
    }
}

TEST(SaveReaderSeeds, BinaryReaderSurvivesEveryCutAndByteChange) { RunMutations("save_binary_fuzz", fuzztargets::SaveBinary); }

TEST(SaveReaderSeeds, XmlReaderSurvivesEveryCutAndByteChange) { RunMutations("save_xml_fuzz", fuzztargets::SaveXml); }

}  // namespace
