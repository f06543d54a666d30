// Human resources: decoding a big attendance list and the filters over it.
#include "hrm/logic/hrm_record.h"
#include "hrm/logic/hrm_rules.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDate>

using namespace orvella;
using namespace orvella::hrm;

namespace {

// Times HrmListModel::decode and passingRows on one generated attendance answer. The text is built
// on the first call of answer(), and the benchmarks share those bytes. The two filter benchmarks
// decode once before their loops, so each pass times only the filtering. They pass a fixed day, 12
// March 2025, to keep the period filters independent of the day of the run.
constexpr int kAttendance = 20000;
constexpr int kEmployees = 500;

QByteArray attendanceAnswer()
{
    QByteArray out = R"({"message":"ok","data":[)";
    const QDate first(2025, 1, 1);
    for (int i = 0; i < kAttendance; ++i) {
        if (i)
            out += ',';
        // Ids count from 1 but names from 0. For i = 542 the employee is 542 % 500 = 42, so the
        // record has id 543, employee_id 43, the name "Employee 42" and day 542 % 365 = 177 after
        // 1 January, 2025-06-27.
        const int employee = i % kEmployees;
        out += R"({"id":)" + QByteArray::number(i + 1) + R"(,"business_id":1,"branch_id":null,"employee_id":)"
            + QByteArray::number(employee + 1)
            + R"(,"shift_id":2,"time_in":"08:30:00","time_out":"17:05:00","date":")"
            + first.addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd")).toLatin1()
            + R"(","duration":"8h 35m","month":"january","note":"on time","created_at":"2025-01-01T08:30:00Z",)"
            + R"("updated_at":"2025-01-01T08:30:00Z","employee":{"id":)" + QByteArray::number(employee + 1)
            + R"(,"name":"Employee )" + QByteArray::number(employee) + R"("},"shift":{"id":2,"name":"Day"}})";
    }
    out += "]}";
    return out;
}

const QByteArray& answer()
{
    static const QByteArray bytes = attendanceAnswer();
    return bytes;
}

void BM_DecodeAttendance(benchmark::State& state)
{
    for (auto _ : state) {
        const HrmListModel list = HrmListModel::decode(ModuleId::Attendance, answer());
        benchmark::DoNotOptimize(list.list().size());
    }
    state.counters["records"] = kAttendance;
}
BENCHMARK(BM_DecodeAttendance)->Unit(benchmark::kMillisecond);

void BM_FilterChange(benchmark::State& state)
{
    const HrmListModel list = HrmListModel::decode(ModuleId::Attendance, answer());
    HrmFilter filter;
    // Each employee has 20,000 / 500 = 40 records, so few rows carry this name.
    filter.employee = QStringLiteral("Employee 42");
    filter.period = Period::Monthly;
    for (auto _ : state) {
        const QList<int> rows = passingRows(list.list(), filter, QDate(2025, 3, 12));
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_FilterChange)->Unit(benchmark::kMillisecond);

void BM_ReportKeystroke(benchmark::State& state)
{
    const HrmListModel list = HrmListModel::decode(ModuleId::Attendance, answer());
    HrmFilter filter;
    filter.employeeMatch = Match::Contains;
    filter.period = Period::Yearly;
    // Each generated time_in is 08:30:00, so this text occurs in all the records.
    filter.query = QStringLiteral("08:3");
    for (auto _ : state) {
        const QList<int> rows = passingRows(list.list(), filter, QDate(2025, 3, 12));
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_ReportKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
