/*
 * Stacks a picture, a title and a description in a column and refits the description to the
 * slide's width. The uncut text stays in m_fullDescription while the label holds the cut version,
 * so each refit starts from the full text and a widened slide gets its words back. The
 * constructor, setTexts() and resizeEvent() each end by calling elide().
 */
#include "auth/ui/on_board_slide.h"

#include "auth/ui/auth_picture.h"
#include "core/ui/app_theme.h"
#include "core/ui/layout_kit.h"

#include <QLabel>
#include <QTextLayout>
#include <QVBoxLayout>

namespace orvella {

namespace {
constexpr int kMaxLines = 5;

// text laid out in width, cut after kMaxLines lines with an ellipsis.
QString elidedLines(const QString& text, const QFont& font, int width)
{
    if (width <= 0)
        return text;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QString result;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set first: it decides how much text the line takes, so textStart() and
        // textLength() are read after it.
        line.setLineWidth(width);
        ++lines;
        // A fifth line that reaches the end of the text is kept as it is: start 200 plus length 30
        // in a text of 230 leaves nothing to cut.
        if (lines == kMaxLines && line.textStart() + line.textLength() < text.size()) {
            // Everything from the start of this line is elided, not just what fitted on it, so the
            // ellipsis falls where the width runs out.
            const QString rest = text.mid(line.textStart());
            result += QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            layout.endLayout();
            return result;
        }
        result += text.mid(line.textStart(), line.textLength());
        if (lines == kMaxLines)
            break;
    }
    layout.endLayout();
    return result;
}
} // namespace

OnBoardSlide::OnBoardSlide(const QString& icon, const QString& title, const QString& description, QWidget* parent)
    : QWidget(parent)
    , m_picture(new AuthPicture(icon, 250, this))
    , m_title(new QLabel(title, this))
    , m_description(new QLabel(this))
    , m_fullDescription(description)
{
    const ui::Theme& theme = ui::currentTheme();
    auto* column = ui::column(this, {0, 0, 0, 0}, 0);
    column->addSpacing(20);
    m_picture->setObjectName(QStringLiteral("onBoardPicture"));
    m_picture->setHorizontalInset(150);
    column->addWidget(m_picture);
    column->addSpacing(20);

    m_title->setObjectName(QStringLiteral("onBoardTitle"));
    QFont titleFont = theme.text.headlineSmall.font();
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                               .arg(theme.text.headlineSmall.color.name(QColor::HexArgb)));
    m_title->setContentsMargins(10, 10, 10, 10);
    column->addWidget(m_title);

    m_description->setObjectName(QStringLiteral("onBoardDescription"));
    m_description->setFont(theme.text.bodyLarge.font());
    m_description->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_description->setWordWrap(true);
    m_description->setStyleSheet(QStringLiteral("color: #4D4D4D; background: transparent;"));
    m_description->setContentsMargins(20, 0, 20, 0);
    column->addWidget(m_description);
    column->addStretch(1);
    elide();
}

QString OnBoardSlide::title() const
{
    return m_title->text();
}

QString OnBoardSlide::shownDescription() const
{
    return m_description->text();
}

void OnBoardSlide::setTexts(const QString& title, const QString& description)
{
    m_title->setText(title);
    m_fullDescription = description;
    elide();
}

void OnBoardSlide::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    elide();
}

void OnBoardSlide::elide()
{
    // The 40 is the label's left and right margins of 20 set in the constructor: a slide 360 wide
    // lays the text out in 320. Change both together.
    m_description->setText(elidedLines(m_fullDescription, m_description->font(), width() - 40));
}

} // namespace orvella
