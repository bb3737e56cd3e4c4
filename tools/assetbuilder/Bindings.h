#pragma once

#include "Json.h"

#include <memory>
#include <string>

// The variables visible at one point of a source file: tables at the top, then the variables of every
// enclosing "each" and "let". A persistent chain, so every expanded element keeps its own scope cheaply.
class Bindings
{
public:
    Bindings() = default;

    Bindings With(const std::string& name, Json value) const;

    // "stage", "stage.tile", "kind.frames.0", and "stage#" for the position of an "each" variable.
    const Json* Lookup(const std::string& path) const;

private:
    struct Node
    {
        std::string name;
        std::shared_ptr<const Json> value;
        std::shared_ptr<const Node> parent;
    };
    std::shared_ptr<const Node> top;
};
