#pragma once

#include "Bindings.h"
#include "Json.h"
#include "TextTemplate.h"

#include <string>
#include <vector>

// One element of a source array together with the variables that hold for it.
struct ScopedNode
{
    const Json* node = nullptr;
    Bindings bindings;
};

// Reads the JSON sources: expands "each" (one copy of an element per combination of its variables, the
// first variable outermost), "let" (named values computed from the variables) and "@name" elements (the
// elements of the list called name), and fills the {...} placeholders of every text it hands out.
// The first error is kept in Error().
class SourceReader
{
public:
    SourceReader() : placeholders("{", "}") {}

    bool Expand(const Json& array, const Bindings& bindings, std::vector<ScopedNode>& out);

    // Field readers; a missing optional field leaves out as it was and succeeds.
    bool Text(const ScopedNode& scoped, const char* key, std::string& out, bool required);
    bool Number(const ScopedNode& scoped, const char* key, double& out, bool required);
    bool Flag(const ScopedNode& scoped, const char* key, bool& out);
    const Json* Field(const ScopedNode& scoped, const char* key) const;

    // A copy of the value with every text filled; a text that is one placeholder giving a number
    // becomes that number.
    bool Resolve(const Json& value, const Bindings& bindings, Json& out);
    bool NumberOf(const Json& value, const Bindings& bindings, double& out);
    bool TextOf(const Json& value, const Bindings& bindings, std::string& out);

    bool Fail(const std::string& message);
    const std::string& Error() const { return error; }

private:
    bool ExpandEach(const Json& element, const Json& each, size_t variable, const Bindings& bindings,
                    std::vector<ScopedNode>& out);
    bool ApplyLet(const Json& element, Bindings& bindings);
    bool ListOf(const Json& spec, const Bindings& bindings, Json& list);

    TextTemplate placeholders;
    std::string error;
};
