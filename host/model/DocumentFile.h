#pragma once

// The document file: a JSON text holding everything a document keeps (layers and their art
// trees with names, attributes, dictionaries, paths, styles, placed links and payloads;
// symbols with their definitions, instances by symbol name; artboards; document payloads;
// colour model, ruler units, profiles). Keys are written sorted
// and numbers in their shortest exact form, so equal documents give equal bytes; data kept as
// read (an unknown payload's) is written back as it was read, each number as its text, however
// many digits or bits it has (see JsonTree.h). A number that no double holds (1e400) is refused
// at open, as the JSON library reads no further. Each member goes
// on a line of its own, indented a tab a level up to 8 levels; a list or object that nests at
// most one level more (a point, a colour, a segment) is written on one line.
//
// Reading builds a complete new Document or throws ModelError(Fault::BadFile) naming the file,
// the place in it and the problem; nothing is half-loaded. The file's extension does not matter.
// Art may be nested in groups kMaxNesting deep (art directly in a layer is at depth 1), and any
// value of the file (a payload's data too) may nest lists and objects kMaxValueNesting deep; a
// file holding deeper art or values is refused, so that no reading, copying or writing of a
// document recurses deeper than that. A file larger than kMaxFileBytes is refused before it is
// read, and one holding more than kMaxValues values (lists, objects, texts, numbers and the
// like, each counted once) when its parse reaches the first value past them. Running out of
// memory while reading is the document's error too.
//
// Writing checks the text against those bounds as it is made: a document whose file would be
// larger, hold more values or nest them deeper, or that holds a number that is not finite or a
// text that is not UTF-8, is not saved, and the error says why; the old file is not touched.
// Running out of memory while saving is the document's error as well, and leaves the old file.
//
// Placed links: a relative link in a file (the samples hold "Linked/logo.png") names a file
// beside the document: reading resolves it against the document file's folder, so the model and
// the Placed suite always hold a full path, and writing keeps that full path.
//
// Saving writes a temporary file of its own (created exclusively, with an unpredictable name
// that stays within the file system's name limit however long the target's name is) in the
// target's folder and puts it in the target's place with the target's mode, owner, group and
// extended attributes (the access control list among them). When the saver may not give it all
// of those, or another hard link leads to the target, the content is copied into the target
// instead, so the file stays the same file. The copy reserves the space it needs before it
// overwrites a byte, so that a full disk leaves the target as it was; should the copy fail, the
// new content stays in the temporary file and the error names it. Any other failure removes the
// temporary file, or, where the folder does not let it go, names it in the error too. Saving to
// a symbolic link writes the file the link leads to, except through a link of another user in a
// folder that all may write and that keeps its entries for their owners (as /tmp does), which is
// refused wherever the path meets it, as the file or as a folder on the way (SaveTarget.h). The
// save writes only into the file it found at the start: a file moved or put in its place
// meanwhile fails the save, the target as it was. The temporary file never carries the
// set-user-ID and set-group-ID bits: the file gets them once it has taken the target's place. A
// read-only file is not overwritten.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "host/model/Document.h"

namespace host::model {

class DocumentFile
{
public:
    static constexpr const char *kFormat = "quillset-document";
    static constexpr int kVersion = 1;
    static constexpr int kMaxNesting = 100;
    static constexpr int kMaxValueNesting = 256;
    // Art nested kMaxNesting deep takes two levels per group, and its parts a few more.
    static_assert(kMaxValueNesting > 2 * kMaxNesting + 16);
    // Well above the host's largest documents: a story of 50 MB of text, 20,000 paths.
    static constexpr long long kMaxFileBytes = 256LL << 20;
    static constexpr std::size_t kMaxValues = 4'000'000;

    // The document's file as a JSON value and as text; throw ModelError(Fault::BadFile) for a
    // document that no file may hold, as write() does.
    static nlohmann::json toJson(const Document &doc);
    static std::string toText(const Document &doc);
    // What the written file is to the document: its own file, which waits for the disk before
    // it takes the old file's place (a system crash then leaves the old content or the new, never
    // neither), or a copy, written as a file copy is and left to the system to write out.
    enum class Written { OwnFile, Copy };

    // Writes through a temporary file beside the target, so a failed write leaves the old file.
    // Throws ModelError(Fault::BadFile) when the target cannot be written.
    static void write(const Document &doc, const std::string &path,
                      Written written = Written::OwnFile);
    // The error of a save to `path` that failed for `problem`, by default for want of memory.
    static constexpr const char *kNoMemoryToWrite = "not enough memory to write it";
    static ModelError writeError(const std::string &path,
                                 const std::string &problem = kNoMemoryToWrite);

    static std::unique_ptr<Document> fromText(const std::string &text, const std::string &source,
                                              std::shared_ptr<UndoJournal> journal);
    // The document's file is kept as a full path, as an application knows the files it opened:
    // a path given relative to the working folder is made absolute.
    static std::unique_ptr<Document> read(const std::string &path,
                                          std::shared_ptr<UndoJournal> journal);
    static std::string fullPath(const std::string &path);

private:
    static std::unique_ptr<Document> parse(const std::string &text,
                                           std::shared_ptr<UndoJournal> journal);
    static void readInto(Document &doc, nlohmann::json &root);
    static ArtPtr artFromJson(const Document &doc, nlohmann::json &j, const std::string &where,
                              int depth);
    static void readSymbols(Document &doc, nlohmann::json &root);
    static void resolveRelativeLinks(Document &doc, const std::string &path);
};

} // namespace host::model
