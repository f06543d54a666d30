#pragma once

#include "printing/logic/templates/receipt_context.h"

#include <utility>

namespace orvella::printing {

// What every receipt template is built on: its paper (58 or 80 mm), its direction and the
// services it draws with.
class ReceiptTemplate {
protected:
    ReceiptTemplate(bool is58mm, bool isRtl, ReceiptContext context)
        : m_is58mm(is58mm)
        , m_isRtl(isRtl)
        , m_context(std::move(context))
    {
    }

    // A size on 58 mm paper, or on 80 mm.
    double pick(double on58mm, double on80mm) const { return m_is58mm ? on58mm : on80mm; }

    bool m_is58mm;
    bool m_isRtl;
    ReceiptContext m_context;
};

} // namespace orvella::printing
