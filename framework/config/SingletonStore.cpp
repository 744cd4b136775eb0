/*
 * Keeps one process-wide reader function and passes each record read to it; without a reader the
 * result is empty text.
 */
#include "framework/config/SingletonStore.h"

#include <utility>

namespace framework {

namespace {
SingletonStore::RecordReader& Reader() {
    static SingletonStore::RecordReader reader;
    return reader;
}
}  // namespace

void SingletonStore::InstallReader(RecordReader reader) { Reader() = std::move(reader); }

std::string SingletonStore::ReadRecord(const std::string& key) { return Reader() ? Reader()(key) : std::string(); }

}  // namespace framework
