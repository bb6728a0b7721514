#pragma once

#include <string>

struct _xmlNode;

namespace gw::html {

// Appends a node as a browser's outerHTML would write it (text as innerHTML escapes it).
void serializeNode(const _xmlNode* node, std::string& out);
void serializeChildren(const _xmlNode* node, std::string& out);

// Rendered text of a node: text content with white space collapsed, line breaks for <br>
// and around blocks.
std::string renderedText(const _xmlNode* node);

} // namespace gw::html
