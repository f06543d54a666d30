#pragma once

#include "core/documents/pdf/document.h"

#include <benchmark/benchmark.h>

namespace orvella::bench {

// A document benchmark's writer argument: 1 puts the pages through QPdfWriter instead of the
// documents' own writer, so that one run measures both.
inline pdf::Document::Writer pdfWriterArg(const benchmark::State& state, int index)
{
    return state.range(index) == 1 ? pdf::Document::Writer::Qt : pdf::Document::Writer::PageStream;
}

} // namespace orvella::bench
