/*
 * Keeps each job's bytes and name, then returns the preset result.
 */
#include "core/platform/fakes/fake_print_dialog.h"

namespace orvella::fakes {

bool FakePrintDialog::printPdf(const QByteArray& pdf, const QString& jobName)
{
    jobs.append({pdf, jobName});
    return result;
}

} // namespace orvella::fakes
