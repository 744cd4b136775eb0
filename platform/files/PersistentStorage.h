#pragma once
// Where the platform keeps the persistent data folder apart from the process's files (the web
// build: the browser's IndexedDB behind an in-memory file system), a write reaches it only when
// handed over. The store and the file writers call Flush after each write that reached their
// file; on a native file system the file is the storage and Flush does nothing.
namespace platform::PersistentStorage {

// Hands what was written so far to the platform's storage. Returns at once; the hand-over may
// finish later (the browser's storage is asynchronous), and writes made meanwhile follow it.
void Flush();

}  // namespace platform::PersistentStorage
