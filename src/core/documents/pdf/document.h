#pragma once

#include "core/documents/pdf/page.h"
#include "core/documents/pdf/text_style.h"

#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

namespace orvella::pdf {

// A PDF document: single pages and multi-page sections in order, written by QPdfWriter at
// 72 dpi so that one unit is one point. Text is measured on the writer itself, so lines wrap
// where they are painted.
class Document final
{
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    void addPage(Page page);
    void addMultiPage(MultiPage section);

    void setTitle(const QString& title) { m_title = title; }
    void setCreator(const QString& creator) { m_creator = creator; }
    // The style of texts that name no font or size of their own (default: 12 pt, black).
    void setDefaultTextStyle(const TextStyle& style) { m_defaultStyle = style; }
    const TextStyle& defaultTextStyle() const { return m_defaultStyle; }

    // Which writer puts the laid-out pages into the file.
    enum class Writer {
        // The documents' own page-stream writer (QPdfWriter only should it fail).
        PageStream,
        // QPdfWriter for every document.
        Qt,
    };

    // Lays every page out and writes the PDF. Throws DocumentError when it cannot.
    QByteArray save(Writer writer = Writer::PageStream);

    // After save(): the number of pages written.
    int pageCount() const { return m_pageCount; }

private:
    struct Section;
    std::vector<Section> m_sections;
    QString m_title;
    QString m_creator = QStringLiteral("Orvella");
    TextStyle m_defaultStyle;
    int m_pageCount = 0;
};

} // namespace orvella::pdf
