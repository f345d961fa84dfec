#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/node.h"

namespace sixfold {

/// The nodes that one layout file describes.
struct Layout {
    std::unique_ptr<Node> root;
    /// Its children are the prototypes, under their template names. They are never drawn.
    std::unique_ptr<Node> templates;
};

/// Reads every XML file of the layouts folder and builds node trees from them; docs/layouts.md describes
/// the format. Whatever is wrong with a file is thrown with the file's name.
class LayoutLibrary {
public:
    explicit LayoutLibrary(const std::filesystem::path& folder);
    ~LayoutLibrary();

    /// `name` is the file's path in the folder, without ".xml".
    void require(const std::string& name) const;
    Layout build(const std::string& name, const NodeContext& context) const;

private:
    struct Files;
    class Builder;

    std::unique_ptr<Files> files_;
};

}  // namespace sixfold
