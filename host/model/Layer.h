#pragma once

// A layer: title, visibility, lock and panel selection, and the group art that holds its content.
// The group reports the layer's lock and visibility in its own attributes.

#include <memory>
#include <string>

#include "host/model/Art.h"

namespace host::model {

class Layer
{
public:
    Layer();
    ~Layer();
    Layer(const Layer &) = delete;
    Layer &operator=(const Layer &) = delete;

    const std::string &title() const { return title_; }
    bool visible() const { return visible_; }
    bool locked() const { return locked_; }
    bool editable() const { return !locked_; }
    bool selected() const { return selected_; }
    Art *group() const { return group_.get(); }
    Document *document() const { return document_; }

    static bool isLive(const void *handle);

private:
    friend class Change;
    friend class Document;
    friend class DocumentFile;

    std::string title_;
    bool visible_ = true;
    bool locked_ = false;
    bool selected_ = false;
    ArtPtr group_;
    Document *document_ = nullptr;
};

using LayerPtr = std::shared_ptr<Layer>;

} // namespace host::model
