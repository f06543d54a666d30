/*
 * Keeps laid-out texts in a per-thread hash so that measuring and drawing share one layout. The
 * height, width and painter lookups all go through measurement(), which builds the key, makes
 * room, and lays the text out on a miss. Measuring and drawing must pass the same arguments, or
 * the drawing lays the text out again.
 */
#include "printing/logic/engine/text_measurement_cache.h"

#include "core/json/json_number.h"

#include <QHash>

namespace orvella::printing {

namespace {

struct CacheState
{
    QHash<QString, std::shared_ptr<const LaidOutText>> entries;
    // Counts misses only and survives clear(), so it can show how well the cache is working.
    quint64 layouts = 0;
};

CacheState& state()
{
    thread_local CacheState cache;
    return cache;
}

// The returned reference points into the hash and holds only until the next insertion or clear(),
// so callers read from it or copy the pointer at once.
const std::shared_ptr<const LaidOutText>& measurement(const QString& text, const ThermerTextStyle& style,
                                                      Qt::LayoutDirection direction, TextAlign align,
                                                      double maxWidth)
{
    CacheState& cache = state();
    const QString key = TextMeasurementCache::key(text, style, direction, align, maxWidth);
    // This runs before the search, so at 1000 entries even a lookup of a held text empties the
    // cache, lays that text out again and leaves one entry.
    if (cache.entries.size() >= TextMeasurementCache::kLimit)
        cache.entries.clear();
    auto it = cache.entries.find(key);
    if (it == cache.entries.end()) {
        it = cache.entries.insert(key, std::make_shared<const LaidOutText>(text, style, direction, align, maxWidth));
        ++cache.layouts;
    }
    return it.value();
}

} // namespace

QString TextMeasurementCache::key(const QString& text, const ThermerTextStyle& style, Qt::LayoutDirection direction,
                                  TextAlign align, double maxWidth)
{
    // Styles are told apart by this description alone, so two styles with equal descriptions share
    // an entry.
    const QString& description = resolvedStyle(style).description;
    const QString alignment = toString(align);
    const QString width = realQString(maxWidth);
    const QLatin1StringView dir = direction == Qt::RightToLeft ? QLatin1StringView("TextDirection.rtl")
                                                               : QLatin1StringView("TextDirection.ltr");
    QString key;
    key.reserve(text.size() + description.size() + dir.size() + alignment.size() + width.size() + 4);
    key.append(text).append(u'|').append(description).append(u'|').append(dir).append(u'|').append(alignment)
        .append(u'|').append(width);
    return key;
}

double TextMeasurementCache::getHeight(const QString& text, const ThermerTextStyle& style,
                                       Qt::LayoutDirection direction, TextAlign align, double maxWidth)
{
    return measurement(text, style, direction, align, maxWidth)->height();
}

double TextMeasurementCache::getWidth(const QString& text, const ThermerTextStyle& style,
                                      Qt::LayoutDirection direction, TextAlign align, double maxWidth)
{
    return measurement(text, style, direction, align, maxWidth)->width();
}

std::shared_ptr<const LaidOutText> TextMeasurementCache::getPainter(const QString& text,
                                                                    const ThermerTextStyle& style,
                                                                    Qt::LayoutDirection direction, TextAlign align,
                                                                    double maxWidth)
{
    // Returning by value copies the shared pointer, so the layout stays alive for drawing even if
    // the cache is emptied meanwhile.
    return measurement(text, style, direction, align, maxWidth);
}

void TextMeasurementCache::clear()
{
    state().entries.clear();
}

int TextMeasurementCache::size()
{
    return int(state().entries.size());
}

quint64 TextMeasurementCache::layoutCount()
{
    return state().layouts;
}

} // namespace orvella::printing
