#pragma once

#include <QList>
#include <QString>

#include <cstddef>
#include <vector>

namespace orvella {

// What a search index's matching gives: the indexes of rows, in order, that keeps(row) accepts,
// or of every row while search is empty.
template<typename Rows, typename Keeps>
std::vector<int> matchingRows(const Rows& rows, const QString& search, Keeps keeps)
{
    std::vector<int> out;
    out.reserve(std::size_t(rows.size()));
    int index = 0;
    for (const auto& row : rows) {
        if (search.isEmpty() || keeps(row))
            out.push_back(index);
        ++index;
    }
    return out;
}

// A list report's records as last read, their search index and the records the search keeps.
// The index is built again only when another list arrives: a search keystroke or a change of
// the business record reads the list already held.
template<typename T, typename Index>
class ReportList final
{
public:
    // Holds fresh, its index made by make(list) unless fresh is the list already held.
    template<typename Make>
    void take(const QList<T>& fresh, Make make)
    {
        if (m_all.constData() != fresh.constData() || m_all.size() != fresh.size() || m_index.size() != fresh.size()) {
            m_all = fresh;
            m_index = make(m_all);
        }
    }
    // Keeps the records that match search (as the index reads it), in list order.
    void search(const QString& search) { m_shown = m_index.matching(search); }

    const QList<T>& all() const { return m_all; }
    const Index& index() const { return m_index; }
    const std::vector<int>& shown() const { return m_shown; }
    int shownCount() const { return int(m_shown.size()); }
    bool isShown(int index) const { return index >= 0 && index < shownCount(); }
    // Shown record index.
    const T& shownAt(int index) const { return m_all.at(m_shown.at(std::size_t(index))); }
    QList<T> shownRecords() const
    {
        QList<T> records;
        for (int i : m_shown)
            records.append(m_all.at(i));
        return records;
    }
    // The index's sums over the shown records.
    auto sums() const { return m_index.sums(m_shown); }

private:
    QList<T> m_all;
    Index m_index;
    std::vector<int> m_shown;
};

} // namespace orvella
