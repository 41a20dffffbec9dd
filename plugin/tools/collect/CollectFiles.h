#pragma once

// The file work of Collect Resources: which paths name the same file, the name registries of a
// collection's folders and the copying of one file.

#include "plugin/core/SdkIncludes.h"

#include <map>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>

namespace Collect {

// A file's identity: its device and inode while it exists, so that "./B.ai", "B.ai" and a
// symbolic link to it are one file; a missing file is its normalised absolute path.
std::string fileKey(const ai::FilePath &path);

// The identities (fileKey) of the files that one run meets, each file read once: a run
// compares the same few hundred paths again and again, and a file keeps its identity for the
// run.
class FileKeys
{
public:
    const std::string &operator()(const ai::FilePath &path) const;

private:
    mutable std::map<ai::FilePath, std::string> keys_;
};

// A set of files compared by identity (the run's FileKeys), keeping the paths as first given,
// in path order.
class FileSet
{
public:
    explicit FileSet(const FileKeys &keys)
        : keys_(keys)
    {}

    // False when the set holds that file already (under any spelling).
    bool insert(const ai::FilePath &path);
    bool contains(const ai::FilePath &path) const;
    const std::set<ai::FilePath> &paths() const { return paths_; }

private:
    const FileKeys &keys_;
    std::set<std::string> identities_;
    std::set<ai::FilePath> paths_;
};

// The existing files a collection reads (documents, linked files, font files), by device and
// inode: a planned target that is one of them must never be replaced.
class SourceFiles
{
public:
    void add(const ai::FilePath &path);
    // True when `path` exists and is one of the sources.
    bool isSource(const ai::FilePath &path) const;

private:
    std::set<std::pair<dev_t, ino_t>> files_;
};

// The names given out in one folder of a collection. A name is taken when it was given out, or
// when the file of that name in the folder is one of the collection's sources (the user picked
// the documents' own folder, or an earlier collection): that file is read, never replaced.
class NameRegistry
{
public:
    NameRegistry(ai::FilePath folder, const SourceFiles &sources);

    bool taken(const std::string &name) const;
    void add(const std::string &name) { names_.insert(name); }
    const ai::FilePath &folder() const { return folder_; }

private:
    ai::FilePath folder_;
    const SourceFiles &sources_;
    std::set<std::string> names_;
};

// The file name of `path` (with its extension) made unique in the registry and registered:
// the name itself when free, else stem + n + "." + extension for the first free n of 1 to
// 99999 (names compared exactly). Throws Exception "Can't find unique file name" when none is.
std::string uniqueFileName(NameRegistry &registry, const ai::FilePath &path);

// Copies `source` to `target`, creating the target's folders. A failed copy leaves no partial
// file under the final name and an earlier file of that name as it was: a new name is removed
// again, an earlier file is replaced by renaming a complete copy over it. The copy has the
// source's mode, writable by its owner.
// Throws Exception with the failure's text (logged at error level).
void copyFile(const ai::FilePath &source, const ai::FilePath &target);

} // namespace Collect
