/*
 * Checks that a button made from a ButtonLook gets the style sheet, hand cursor and minimum size
 * that the look asks for. Each data row pairs a look with the complete sheet expected, and one
 * test body builds the button and compares. The sheet is compared as text, so a change in rule
 * order, spacing or number format fails here even when the button would look the same.
 */
#include "core/ui/button_look.h"
#include "core/ui/style_kit.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace orvella;
using namespace orvella::ui;

// Lets a look be stored in a test data column and fetched back by its type; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(orvella::ui::ButtonLook)

// A button built from a look: the style sheet it is drawn with, its cursor and its minimum size.
class TestButtonLook final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonIsDrawnFromItsLook_data()
    {
        QTest::addColumn<ButtonLook>("look");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QSize>("minimum");

        // Opaque, this is #243642 in the sheet. Tinted at 0.55 it keeps red 36, green 54 and blue
        // 66, and its alpha is 0.55 x 255 = 140.25, written as 140.
        const QColor ink(0x24, 0x36, 0x42);
        QTest::newRow("filled, translucent when disabled")
            << ButtonLook{.fill = ink, .text = Qt::white, .paddingHorizontal = 22, .fontSize = 14, .fontWeight = 600,
                   .disabledFill = tint(ink, 0.55), .minimumHeight = 40}
            << QStringLiteral("QPushButton { background: #243642; color: #ffffff; border: none; border-radius: 10px;"
                              " padding: 0px 22px; font-size: 14px; font-weight: 600; }"
                              "QPushButton:disabled { background: rgba(36, 54, 66, 140); }")
            << QSize(0, 40);
        // This look sets no font size or weight, and the sheet then has no such declarations,
        // while the unset radius still gives the default 10px.
        QTest::newRow("outlined, the focus takes the hover fill")
            << ButtonLook{.fill = Qt::white, .text = ink, .borderWidth = 1.5, .border = ink, .paddingVertical = 8,
                   .paddingHorizontal = 22, .hoverFill = QColor(0xEE, 0xF2, 0xF5), .focusLikeHover = true,
                   .disabledText = QColor(0x9A, 0xA5, 0xAD), .disabledBorder = QColor(0xC0, 0xC8, 0xCE),
                   .minimumHeight = 42, .minimumWidth = 140}
            << QStringLiteral("QPushButton { background: #ffffff; color: #243642; border: 1.5px solid #243642;"
                              " border-radius: 10px; padding: 8px 22px; }"
                              "QPushButton:hover, QPushButton:focus { background: #eef2f5; }"
                              "QPushButton:disabled { border-color: #c0c8ce; color: #9aa5ad; }")
            << QSize(140, 42);
        // The :focus and :disabled rules have equal weight in a style sheet, so the later one wins
        // where both touch the border.
        QTest::newRow("focus border after the disabled rule")
            << ButtonLook{.fill = QColor(0xDC, 0x26, 0x26), .text = Qt::white, .borderWidth = 1,
                   .border = QColor(0xDC, 0x26, 0x26), .radius = 8, .paddingVertical = 6, .paddingHorizontal = 14,
                   .fontWeight = 600, .focusBorderWidth = 2, .focusBorder = QColor(0x1E, 0x29, 0x3B),
                   .disabledFill = QColor(0xCB, 0xD5, 0xE1), .disabledText = Qt::white,
                   .disabledBorder = QColor(0xCB, 0xD5, 0xE1)}
            << QStringLiteral("QPushButton { background: #dc2626; color: #ffffff; border: 1px solid #dc2626;"
                              " border-radius: 8px; padding: 6px 14px; font-weight: 600; }"
                              "QPushButton:disabled { background: #cbd5e1; border-color: #cbd5e1; color: #ffffff; }"
                              "QPushButton:focus { border: 2px solid #1e293b; }")
            << QSize(0, 0);
    }

    void buttonIsDrawnFromItsLook()
    {
        QFETCH(ButtonLook, look);
        QFETCH(QString, sheet);
        QFETCH(QSize, minimum);

        // The button has no parent, so the test owns it and deletes it.
        const std::unique_ptr<QPushButton> button(styledButton(QStringLiteral("Save"), look));
        QCOMPARE(button->text(), QStringLiteral("Save"));
        QCOMPARE(button->styleSheet(), sheet);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(button->minimumSize(), minimum);
    }
};

QTEST_MAIN(TestButtonLook)
#include "test_button_look.moc"
