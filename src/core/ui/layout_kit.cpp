/*
 * Creates box and grid layouts with their margins and spacing set in one call. The overloads
 * differ only in which of the two they pass on to make, where std::nullopt stands for a value the
 * caller left out.
 */
#include "core/ui/layout_kit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>

namespace orvella::ui {

namespace {

template <typename Box>
Box* make(QWidget* parent, const std::optional<QMargins>& margins, std::optional<int> spacing)
{
    // A layout built with a parent widget installs itself there, so parent must not have a layout
    // already.
    auto* box = new Box(parent);
    if (margins)
        box->setContentsMargins(*margins);
    // An optional keeps a given 0, which removes the spacing, apart from no value, which leaves
    // the style's.
    if (spacing)
        box->setSpacing(*spacing);
    return box;
}

} // namespace

QVBoxLayout* column(QWidget* parent, const QMargins& margins, int spacing)
{
    return make<QVBoxLayout>(parent, margins, spacing);
}

QVBoxLayout* column(QWidget* parent, const QMargins& margins)
{
    return make<QVBoxLayout>(parent, margins, std::nullopt);
}

// A lone int is the spacing; the margins stay untouched.
QVBoxLayout* column(QWidget* parent, int spacing)
{
    return make<QVBoxLayout>(parent, std::nullopt, spacing);
}

QHBoxLayout* row(QWidget* parent, const QMargins& margins, int spacing)
{
    return make<QHBoxLayout>(parent, margins, spacing);
}

QHBoxLayout* row(QWidget* parent, const QMargins& margins)
{
    return make<QHBoxLayout>(parent, margins, std::nullopt);
}

QHBoxLayout* row(QWidget* parent, int spacing)
{
    return make<QHBoxLayout>(parent, std::nullopt, spacing);
}

QGridLayout* grid(QWidget* parent, const QMargins& margins, int spacing)
{
    return make<QGridLayout>(parent, margins, spacing);
}

QGridLayout* grid(QWidget* parent, const QMargins& margins)
{
    return make<QGridLayout>(parent, margins, std::nullopt);
}

QGridLayout* grid(QWidget* parent, int spacing)
{
    return make<QGridLayout>(parent, std::nullopt, spacing);
}

} // namespace orvella::ui
