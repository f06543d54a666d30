#pragma once

#include "core/shell/shell_glyphs.h"

#include <QAbstractButton>

namespace orvella {

// The header's round button: a transparent 32 x 32 target with an 18 glyph in its centre and
// an ink circle of radius 20 while hovered or pressed.
class HeaderIconButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeaderIconButton)
public:
    explicit HeaderIconButton(QWidget* parent = nullptr);

    void setGlyph(shell_glyphs::Glyph glyph);
    shell_glyphs::Glyph glyph() const { return m_glyph; }

    QSize sizeHint() const override { return QSize(32, 32); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    shell_glyphs::Glyph m_glyph = shell_glyphs::Glyph::CollapseSidebar;
    QIcon m_icon;
    bool m_hovered = false;
};

} // namespace orvella
