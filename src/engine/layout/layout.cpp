/*
 * Loads a folder of XML files once and builds node trees from them on request. The constructor
 * gathers widgets and colours from the files and checks that the includes lead somewhere. Building
 * then walks one file's elements: each new node is attached to its parent, dressed as the widget
 * that its tag names, given its own attributes and then its children, recursively. Arguments
 * travel down into widget bodies, while errors gain the file's name on the way up.
 */
#include "engine/layout/layout.h"

#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/layout/attributes.h"
#include "engine/text/label.h"
#include "engine/ui/scroll_view.h"

namespace sixfold {
namespace {

using Element = pugi::xml_node;
using Arguments = std::map<std::string, std::string, std::less<>>;

/// Replaces "$name" at the end of an attribute's value. Nothing when that argument was left out.
std::optional<std::string> substitute(std::string_view value, const Arguments& arguments) {
    const std::size_t dollar = value.find('$');
    if (dollar == std::string_view::npos) return std::string(value);
    const auto argument = arguments.find(value.substr(dollar + 1));
    if (argument == arguments.end())
        throw std::runtime_error("unknown parameter in \"" + std::string(value) + "\"");
    // An empty argument drops the whole value: "icon_$kind" gives "icon_red" when kind is "red",
    // but nothing at all, not "icon_", when kind is empty.
    if (argument->second.empty()) return std::nullopt;
    return std::string(value.substr(0, dollar)) + argument->second;
}

/// The anchor decides what a size means, and the margin has the last word on stretched axes.
int rankOf(std::string_view attribute) {
    // setAnchor resets the pivot and, on stretching axes, the size and position, so it would wipe
    // out what was applied before it. setMargin calculates with the pivot, which has rank 1.
    return attribute == "anchor" ? 0 : attribute == "margin" ? 2 : 1;
}

}  // namespace

struct LayoutLibrary::Files {
    std::filesystem::path folder;
    // The elements in `widgets` are handles into these documents, so a document must stay in place
    // while they are in use. A std::map does not move its entries as it grows.
    std::map<std::string, pugi::xml_document> documents;
    std::map<std::string, Element, std::less<>> widgets;
    Palette palette;

    std::runtime_error fault(const std::string& name, const std::string& what) const {
        return std::runtime_error((folder / name).string() + ".xml: " + what);
    }

    void read(const std::string& name) {
        pugi::xml_document& document = documents[name];
        if (const auto result = document.load_file((folder / (name + ".xml")).c_str()); !result) {
            throw fault(name,
                        std::string(result.description()) + " at byte " + std::to_string(result.offset));
        }
        for (const Element widget : document.document_element().children("widget")) {
            const std::string tag = widget.attribute("tag").value();
            // Tags are shared by the whole folder, so two files cannot define the same widget. A
            // colour defined twice takes the value read last.
            if (!widgets.emplace(tag, widget).second) throw fault(name, "a second widget \"" + tag + "\"");
        }
        for (const Element entry : document.document_element().children("colour")) {
            const auto color = parseColor(entry.attribute("value").value());
            if (!color) throw fault(name, "a colour without a value");
            palette[entry.attribute("name").value()] = *color;
        }
    }

    Element top(const std::string& name) const {
        const auto document = documents.find(name);
        if (document == documents.end()) throw fault(name, "the file is missing");
        return document->second.document_element();
    }
};

class LayoutLibrary::Builder {
public:
    Builder(const Files& files, Layout& layout) : files_(files), layout_(layout) {}

    void include(const std::string& name, Node& parent) {
        const Element top = files_.top(name);
        // A file goes in once per build, under the first parent that asks for it. This also ends a
        // circle of includes.
        if (!included_.insert(name).second) return;
        try {
            // No arguments are handed on, so an included file cannot use the parameters of a
            // widget that includes it.
            addChildren(parent, top, {});
        } catch (const std::runtime_error& error) {
            throw files_.fault(name, error.what());
        }
    }

private:
    void addChildren(Node& parent, Element source, const Arguments& arguments) {
        for (const Element element : source.children()) {
            const std::string_view tag = element.name();
            if (tag == "include") {
                include(element.attribute("file").value(), parent);
            } else if (tag == "templates") {
                addChildren(*layout_.templates, element, arguments);
            } else if (tag != "widget" && tag != "colour") {
                addChild(parent, element, arguments);
            }
        }
    }

    void addChild(Node& parent, Element element, const Arguments& arguments) {
        // A missing "if" reads as empty text and passes. With if="$icon", an empty icon leaves out
        // the element and its children; text without "$" passes, whatever it says.
        if (!substitute(element.attribute("if").value(), arguments)) return;
        const std::string name = substitute(element.attribute("name").value(), arguments).value_or("");
        if (std::string_view(element.name()) == "with") {
            Node* existing = parent.find(name);
            if (!existing)
                throw std::runtime_error("no node \"" + name + "\" under \"" + parent.path() + "\"");
            dress(*existing, "node", element, arguments);
            return;
        }
        if (!name.empty() && parent.find(name)) {
            throw std::runtime_error("a second node \"" + name + "\" under \"" + parent.path() + "\"");
        }
        // The node joins the tree before it is dressed, so that errors can name its full path.
        dress(parent.addChild(name), element.name(), element, arguments);
    }

    /// Makes the node the widget `tag`, then gives it what `element` adds.
    void dress(Node& node, std::string_view tag, Element element, const Arguments& arguments) {
        // The widget comes first, so the element's own attributes, applied below, override what
        // the widget set.
        const Arguments passed = tag == "node" ? Arguments{} : dressAsWidget(node, tag, element, arguments);
        for (int rank = 0; rank < 3; ++rank) {
            for (const pugi::xml_attribute attribute : element.attributes()) {
                const std::string_view name = attribute.name();
                // A parameter belongs to the widget: if "color" is declared as one, the widget's
                // body decides where it goes, and it is not applied to this node as well.
                const bool structural = name == "name" || name == "if" || name == "tag" || name == "is" ||
                                        name == "params" || passed.contains(name);
                if (!structural && rankOf(name) == rank) apply(node, attribute, arguments);
            }
        }
        addChildren(node, element, arguments);
    }

    Arguments dressAsWidget(Node& node, std::string_view tag, Element element, const Arguments& arguments) {
        const auto widget = files_.widgets.find(tag);
        if (widget == files_.widgets.end())
            throw std::runtime_error("unknown element <" + std::string(tag) + ">");

        Arguments passed;
        std::istringstream parameters(widget->second.attribute("params").value());
        // With params="title width=200", title falls back to empty text and width to "200". The
        // list is split at white space, so a fallback cannot contain a space.
        for (std::string parameter; parameters >> parameter;) {
            const std::size_t equals = parameter.find('=');
            const std::string name = parameter.substr(0, equals);
            const std::string fallback = equals == std::string::npos ? "" : parameter.substr(equals + 1);
            const pugi::xml_attribute given = element.attribute(name.c_str());
            // The given value is resolved with the arguments of the place that uses the widget;
            // the widget's own body sees `passed`.
            passed[name] = given ? substitute(given.value(), arguments).value_or(fallback) : fallback;
        }
        // Follows "is" down to a plain node, so the base widget is dressed first, then this one,
        // then the element that uses it.
        dress(node, widget->second.attribute("is").as_string("node"), widget->second, passed);
        return passed;
    }

    void apply(Node& node, pugi::xml_attribute attribute, const Arguments& arguments) const {
        try {
            if (const auto value = substitute(attribute.value(), arguments)) {
                applyAttribute(node, attribute.name(), *value, files_.palette);
            }
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("\"" + node.path() + "\", " + attribute.name() + ": " + error.what());
        }
    }

    const Files& files_;
    Layout& layout_;
    std::set<std::string> included_;
};

LayoutLibrary::LayoutLibrary(const std::filesystem::path& folder) : files_(std::make_unique<Files>()) {
    files_->folder = folder;
    std::error_code noFolder;
    // Given an error code, a folder that cannot be opened yields no files here, and
    // require("theme") then throws.
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder, noFolder)) {
        if (file.path().extension() != ".xml") continue;
        files_->read(file.path().lexically_relative(folder).replace_extension().string());
    }
    require("theme");
    // Waits until the whole folder is read, since an include may name a file that the iterator
    // reaches later. A broken include thus fails at loading, even in a layout that is not built.
    for (const auto& [name, document] : files_->documents) {
        for (const auto& include : document.select_nodes("//include")) {
            require(include.node().attribute("file").value());
        }
    }
}

// Defined here because the unique_ptr can delete Files only where that type is complete.
LayoutLibrary::~LayoutLibrary() = default;

void LayoutLibrary::require(const std::string& name) const {
    files_->top(name);
}

Layout LayoutLibrary::build(const std::string& name, const NodeContext& context) const {
    Layout layout{std::make_unique<Node>(context), std::make_unique<Node>(context, "templates")};
    Builder(*files_, layout).include(name, *layout.root);
    // Runs once the tree is finished, so that a view is scrolled with its children and attributes
    // in place.
    layout.root->forEach([](Node& node) {
        if (ScrollView* view = node.asScroll()) view->scrollToStart();
    });
    return layout;
}

}  // namespace sixfold
