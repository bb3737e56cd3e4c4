/*
 * Keeps variables in a linked chain of immutable nodes: With adds one in front and Lookup searches
 * from the newest back, so an inner name hides an outer one.
 */
#include "Bindings.h"

#include <cstdlib>

// The new node shares the old chain as its parent, so this object and its other descendants see no
// change.
Bindings Bindings::With(const std::string& name, Json value) const
{
    Bindings result;
    auto node = std::make_shared<Node>();
    node->name = name;
    node->value = std::make_shared<const Json>(std::move(value));
    node->parent = top;
    result.top = std::move(node);
    return result;
}

// For kind.frames.0 the chain is searched for kind, then frames is taken as a key and 0 as an
// index. A missing step gives null without trying an outer variable of the same name.
const Json* Bindings::Lookup(const std::string& path) const
{
    size_t dot = path.find('.');
    std::string head = path.substr(0, dot);
    const Json* value = nullptr;
    for (const Node* n = top.get(); n; n = n->parent.get())
        if (n->name == head)
        {
            value = n->value.get();
            break;
        }
    while (value && dot != std::string::npos)
    {
        size_t next = path.find('.', dot + 1);
        std::string part =
            path.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
        dot = next;
        if (value->is_object())
        {
            auto it = value->find(part);
            value = it == value->end() ? nullptr : &*it;
        }
        else if (value->is_array() && !part.empty() &&
                 part.find_first_not_of("0123456789") == std::string::npos)
        {
            size_t index = std::strtoul(part.c_str(), nullptr, 10);
            value = index < value->size() ? &(*value)[index] : nullptr;
        }
        else
        {
            value = nullptr;
        }
    }
    return value;
}
