#pragma once

// A symbol of a document: a name, whether the host lists it in its symbol panel, and the
// definition art that every instance shows. The definition lives outside the layers: it belongs
// to the document (its handle is live and its contents can be read and duplicated) but it is in
// no layer, is never selected and cannot be disposed or moved by itself. Instances are art of
// type SymbolInstance that hold the symbol and an offset from the definition's coordinates.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/model/Art.h"

namespace host::model {

class Symbol
{
public:
    Symbol(std::string name, bool listed, ArtPtr definition);
    ~Symbol();
    Symbol(const Symbol &) = delete;
    Symbol &operator=(const Symbol &) = delete;

    const std::string &name() const { return name_; }
    // Listed symbols are those the symbol panel shows; the document file can keep unlisted ones.
    bool listed() const { return listed_; }
    Art *definition() const { return definition_.get(); }
    Document *document() const { return document_; }

    static bool isLive(const void *handle);

private:
    friend class Change;
    friend class Document;
    friend class DocumentFile;

    std::string name_;
    bool listed_ = true;
    ArtPtr definition_;
    Document *document_ = nullptr;
};

// The symbols that instances in `art` show directly, in tree order, once per instance.
std::vector<const Symbol *> symbolsPlacedIn(const Art &art);
// Every symbol that `art` shows, through its instances and the definitions they show: each once
// however often it is placed, and each after every symbol that its own definition shows. Walks
// over what instances show go through this list, so that symbols placing each other many times
// cost what the document holds rather than what it shows.
std::vector<const Symbol *> symbolsShownBy(const Art &art);
// The longest chain of symbols showing one another down from each of `symbols` (1 for a symbol
// that shows none), with the symbols placed in `extra` counted as placed in the definition of
// `into` too. A symbol that shows itself through such a chain is set in `showsItself`.
std::map<const Symbol *, int> symbolChainLengths(const std::vector<SymbolPtr> &symbols,
                                                 const Symbol *into = nullptr,
                                                 const Art *extra = nullptr,
                                                 const Symbol **showsItself = nullptr);

} // namespace host::model
