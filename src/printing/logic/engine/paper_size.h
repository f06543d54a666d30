#pragma once

namespace orvella::printing {

// The receipt paper: its width in millimetres (58 and 80 for the two rolls).
struct PaperSize
{
    double widthMm = 58;

    static constexpr PaperSize mm58() { return { 58 }; }
    static constexpr PaperSize mm80() { return { 80 }; }
    bool operator==(const PaperSize&) const = default;
};

} // namespace orvella::printing
