/*
 * Builds a failure message with a retry button in one of two layouts, chosen once in the
 * constructor. Both create the button and m_text; only the page creates m_title, so the title
 * methods must cope with a null pointer. Texts pass through quoteBody with a length limit before
 * they reach a label, and a click is merely forwarded as retryRequested.
 */
#include "core/widgets/retry_panel.h"

#include "core/net/body_quote.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/widget_colors.h"
#include "core/l10n/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

namespace {

// A reason is a sentence or two; anything longer is cut, so no answer can fill the page.
constexpr qsizetype kLongestText = 300;

// Plain text format keeps markup in a message from being interpreted; it appears as typed. Word
// wrap lets a long reason grow in height instead of widening the panel.
QLabel* plainLabel(QWidget* parent, const QString& name, int size, int weight, const QColor& color)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(wc::font(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

} // namespace

RetryPanel::RetryPanel(Style style, const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    // May be null, in which case the English word is used.
    const S* s = S::maybeCurrent();
    m_retry = new QPushButton(s ? s->retry() : QStringLiteral("Retry"), this);
    m_retry->setObjectName(name + QStringLiteral("Retry"));
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                       " padding: 7px 18px; font-weight: 600; }")
            .arg(wc::kAccent.name()));
    connect(m_retry, &QPushButton::clicked, this, &RetryPanel::retryRequested);

    if (style == Style::Banner) {
        // Without this attribute a QWidget subclass does not paint the background and border of
        // its style sheet.
        setAttribute(Qt::WA_StyledBackground);
        // The #name selector keeps the border off the child widgets, so name has to be usable as a
        // style sheet id. HexArgb is needed because the plain name() drops the alpha and would
        // give a solid orange.
        setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 10px; }")
                          .arg(name, wc::withAlpha(wc::kOrange, 0.08).name(QColor::HexArgb),
                              wc::withAlpha(wc::kOrange, 0.35).name(QColor::HexArgb)));
        auto* row = ui::row(this, {14, 8, 10, 8}, 12);
        m_text = plainLabel(this, name + QStringLiteral("Text"), 14, 500, wc::kInk);
        row->addWidget(m_text, 1);
        row->addWidget(m_retry, 0, Qt::AlignVCenter);
        // m_title stays null for a banner, which setTitle() and title() rely on.
        return;
    }

    auto* column = ui::column(this, {24, 24, 24, 24}, 8);
    // Together with the equal stretch at the end, this centres the content vertically.
    column->addStretch(1);
    m_title = plainLabel(this, name + QStringLiteral("Title"), 17, 700, wc::kInk);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Shown by setTitle() once there is a title.
    m_title->hide();
    column->addWidget(m_title);
    m_text = plainLabel(this, name + QStringLiteral("Text"), 14, 400, wc::kSlate);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(m_text);
    column->addSpacing(8);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void RetryPanel::setTitle(const QString& title)
{
    if (!m_title)
        return;
    m_title->setText(quoteBody(title, kLongestText));
    m_title->setVisible(!title.isEmpty());
}

void RetryPanel::setText(const QString& text)
{
    m_text->setText(quoteBody(text, kLongestText));
}

QString RetryPanel::title() const
{
    return m_title ? m_title->text() : QString();
}

QString RetryPanel::text() const
{
    // Returns what the label holds, so a long reason comes back in its shortened form.
    return m_text->text();
}

} // namespace orvella
