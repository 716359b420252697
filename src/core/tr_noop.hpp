#pragma once

namespace parlorix {

// Marks a text that is looked up later, through a variable or a table (tr(row.title)), so the
// extractor that lists every looked-up text for the translators finds it where it is written.
constexpr const char* trNoop(const char* english)
{
    return english;
}

} // namespace parlorix
