// Test helper: opens the key-value store in argv[1] and performs the write sequence of
// StoreWriteScript from index argv[2] on, printing "ack <index>" after each write has returned.
// The kill test stops it with SIGKILL at random moments.
#include <cstdio>
#include <cstdlib>

#include "helpers/StoreWriteScript.h"
#include "platform/store/KeyValueStore.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    auto store = platform::KeyValueStore::Open(argv[1]);
    std::printf("open\n");
    std::fflush(stdout);
    for (long index = std::atol(argv[2]);; ++index) {
        squad_test::ApplyWrite(*store, index);
        std::printf("ack %ld\n", index);
        std::fflush(stdout);
    }
}
