// The game's own files, named in UTF-8 on every system: opened, pushed to
// the disk and put in place. The build picks the system's version.
#pragma once

#include <cstddef>
#include <cstdio>

// As std::fopen, for a path in UTF-8.
std::FILE* OpenFile(const char* path, const char* mode);
// Writes out what the file buffers and waits until the disk holds it:
// 0, or the errno of what failed.
int FlushFileToDisk(std::FILE* file);
// Puts the file from in place of the file to in one step, so that a reader
// (or a crash) sees the old file whole or the new one whole: 0, or an errno.
int MoveFileOver(const char* from, const char* to);
// 0 when the file is gone.
int RemoveFile(const char* path);
// Makes the folder and any missing above it, each for its owner alone: 0
// when it is there.
int MakeFolders(const char* path);
// 0 when path names a file (not a folder), else an errno: EISDIR for a
// folder.
int FileThere(const char* path);
// True when the two names are one file (the same device and file number,
// whatever the names say); false when either does not exist.
bool SameFile(const char* one, const char* other);

// A file written piece by piece through a number of the system's, as a
// recording is: made anew (emptied if it was there), or -1 with errno set.
int CreateFileToWrite(const char* path);
// As pwrite: how many bytes went in at offset, or -1 with errno set.
long WriteFileAt(int file, const char* bytes, size_t size, long long offset);
// Cuts the file back to size: 0, or an errno.
int CutFile(int file, long long size);
// Waits until the disk holds what was written: 0, or an errno.
int SyncFile(int file);
// 0, or an errno.
int CloseFile(int file);
