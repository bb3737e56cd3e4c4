#pragma once

#include "Bindings.h"

#include <functional>
#include <string>

// Fills the placeholders of a text: {name.path} inserts a variable, {=expression} a computed number,
// {if expression} ... {else} ... {end} keeps one branch, {include file} inserts another template (when an
// include reader is given). SVG templates use doubled braces ({{...}}), since CSS in SVG uses single ones.
class TextTemplate
{
public:
    using IncludeReader = std::function<bool(const std::string& name, std::string& text, std::string& error)>;

    TextTemplate(const char* open, const char* close) : open(open), close(close) {}

    void SetIncludeReader(IncludeReader reader) { includeReader = std::move(reader); }

    bool Fill(const std::string& text, const Bindings& bindings, std::string& out, std::string& error) const;

    // A text that is a single {expression} or {path} and gives a number, as that number (for numeric fields).
    bool SingleNumber(const std::string& text, const Bindings& bindings, double& value,
                      std::string& error) const;

private:
    bool FillDepth(const std::string& text, const Bindings& bindings, std::string& out, std::string& error,
                   int depth) const;
    bool Insert(const std::string& expression, const Bindings& bindings, std::string& out, std::string& error,
                int depth) const;

    std::string open;
    std::string close;
    IncludeReader includeReader;
};
