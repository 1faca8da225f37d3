// The random walk as a test (a bounded walk and the replay of found faults) and as a command for
// long campaigns:
//   tst_walk --seeds A-B [--steps N]        walk seeds A..B, N actions each; a failure is shrunk and printed
//   tst_walk --replay FILE...               run replay files, print what each breaks
//   tst_walk --rss --seeds A-B [--steps N]  anonymous resident memory after each seed; fails when it grows after warm-up
//   tst_walk --forms --seeds A-B [--steps N] the same through forms on an SQLite model
//   tst_walk --keep-going ...               walk on past a finding (printed, not shrunk): for sanitizer campaigns

#include "Walker.h"

#include "common/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QTest>

#include <cstdio>
#include <malloc.h>

namespace {

struct SeedRange {
    quint64 first = 1;
    quint64 last = 1;
};

std::optional<SeedRange> parseSeeds(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    bool ok1 = false, ok2 = true;
    SeedRange r;
    r.first = parts.value(0).toULongLong(&ok1);
    r.last = parts.size() > 1 ? parts[1].toULongLong(&ok2) : r.first;
    if (parts.size() > 2 || !ok1 || !ok2 || r.last < r.first)
        return std::nullopt;
    return r;
}

//! The failure of \a seed with its shrunk list, as a replay file.
QString report(quint64 seed, const Walk::Outcome &outcome)
{
    QList<Walk::Action> upTo = outcome.performed.mid(0, outcome.failedAt + 1);
    const QList<Walk::Action> shrunk = Walk::shrink(seed, upTo, outcome.kind);
    const Walk::Outcome again = Walk::replay(seed, shrunk);
    Walk::Script script{seed, shrunk, outcome.kind};
    return QStringLiteral("# %1\n# shrunk from %2 actions: %3\n%4")
        .arg(outcome.failure)
        .arg(upTo.size())
        .arg(again.failure)
        .arg(Walk::scriptText(script));
}

long residentKiB()
{
    // The style's pixmap cache fills up to its limit (10 MB) with every palette and direction the walk
    // shows; the allocator keeps freed pages. Neither is growth.
    QPixmapCache::clear();
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // Anonymous pages only: code pages of the libraries count in as new paths first run.
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

int campaign(SeedRange seeds, int steps, bool rss, bool forms, bool keepGoing)
{
    QElapsedTimer clock;
    clock.start();
    qint64 actions = 0;
    int failures = 0;
    // Memory after the first quarter of the seeds (at least two) is the baseline: caches fill that long.
    const quint64 warmUp = qMax<quint64>(2, (seeds.last - seeds.first + 1) / 4);
    long baseline = -1, peak = 0;
    for (quint64 seed = seeds.first; seed <= seeds.last; ++seed) {
        std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        // The memory walk keeps going past a finding: it measures, the checking walks check.
        const Walk::Outcome outcome = forms ? Walk::walkForms(seed, steps, keepGoing || rss)
                                            : Walk::walk(seed, steps, keepGoing || rss);
        actions += outcome.performed.size();
        if (outcome.failed && (rss || keepGoing)) {
            std::printf("finding (not shrunk) seed %llu (%d in all) %s\n", static_cast<unsigned long long>(seed),
                        outcome.findings, qPrintable(outcome.failure));
            failures += rss ? 0 : 1;
        } else if (outcome.failed) {
            ++failures;
            std::printf("FAILED seed %llu\n%s\n", static_cast<unsigned long long>(seed), qPrintable(report(seed, outcome)));
        }
        if (rss) {
            const long now = residentKiB();
            if (seed - seeds.first + 1 == warmUp)
                baseline = now;
            if (baseline >= 0)
                peak = qMax(peak, now);
            std::printf("rss %llu %ld KiB\n", static_cast<unsigned long long>(seed), now);
        }
        std::fflush(stdout);
    }
    const double seconds = clock.elapsed() / 1000.0;
    std::printf("walked seeds %llu-%llu: %lld actions, %d failing seeds, %.1f s, %.0f actions/s\n",
                static_cast<unsigned long long>(seeds.first), static_cast<unsigned long long>(seeds.last),
                static_cast<long long>(actions), failures, seconds, actions / qMax(seconds, 0.001));
    if (rss) {
        const long growth = peak - baseline;
        std::printf("rss after warm-up: %ld KiB, peak %ld KiB, growth %ld KiB\n", baseline, peak, growth);
        // 2 MiB: a leak of 150 bytes an action passes it in the 12 000 actions after warm-up.
        return baseline > 0 && growth <= 2048 ? 0 : 1;
    }
    return failures ? 1 : 0;
}

int replayFiles(const QStringList &files)
{
    int failures = 0;
    for (const QString &path : files) {
        QString error;
        const auto script = Walk::readScript(path, &error);
        if (!script) {
            std::printf("%s\n", qPrintable(error));
            ++failures;
            continue;
        }
        const Walk::Outcome outcome = Walk::replay(script->seed, script->actions);
        std::printf("%s: %s\n", qPrintable(path), outcome.failed ? qPrintable(outcome.failure) : "passes");
        failures += outcome.failed ? 1 : 0;
    }
    return failures ? 1 : 0;
}

QString casesDir()
{
    const QString dir = qEnvironmentVariable("KALENDO_WALK_CASES");
    return dir.isEmpty() ? qEnvironmentVariable("KALENDO_SOURCE_DIR") + QStringLiteral("/tests/walk/cases") : dir;
}

} // namespace

class tst_walk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        KalendoTest::useLocale();
        Walk::installSeams(true);
    }

    // A fixed budget for CI: KALENDO_WALK_SEEDS (A-B) and KALENDO_WALK_STEPS widen it by hand.
    void boundedWalk()
    {
        const auto seeds = parseSeeds(qEnvironmentVariable("KALENDO_WALK_SEEDS", QStringLiteral("1-20")));
        QVERIFY(seeds);
        const int steps = qEnvironmentVariableIntValue("KALENDO_WALK_STEPS") > 0
            ? qEnvironmentVariableIntValue("KALENDO_WALK_STEPS")
            : 500;
        for (quint64 seed = seeds->first; seed <= seeds->last; ++seed) {
            const Walk::Outcome outcome = Walk::walk(seed, steps);
            if (outcome.failed)
                QFAIL(qPrintable(QStringLiteral("seed %1 fails:\n%2").arg(seed).arg(report(seed, outcome))));
        }
    }

    // Forms on a model: KALENDO_WALK_FORM_SEEDS (A-B) and KALENDO_WALK_STEPS widen it by hand.
    void boundedFormWalk()
    {
        const auto seeds = parseSeeds(qEnvironmentVariable("KALENDO_WALK_FORM_SEEDS", QStringLiteral("1-10")));
        QVERIFY(seeds);
        const int steps = qEnvironmentVariableIntValue("KALENDO_WALK_STEPS") > 0
            ? qEnvironmentVariableIntValue("KALENDO_WALK_STEPS")
            : 300;
        for (quint64 seed = seeds->first; seed <= seeds->last; ++seed) {
            const Walk::Outcome outcome = Walk::walkForms(seed, steps);
            if (outcome.failed)
                QFAIL(qPrintable(QStringLiteral("seed %1 fails:\n%2").arg(seed).arg(report(seed, outcome))));
        }
    }

    // Each file in cases/ is a fault the walker once found, as its shrunk list.
    void replay_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(casesDir());
        const QStringList names = dir.entryList({QStringLiteral("*.walk")}, QDir::Files, QDir::Name);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
        if (names.isEmpty())
            QTest::newRow("none") << QString();
    }

    void replay()
    {
        QFETCH(QString, path);
        if (path.isEmpty())
            QSKIP("no case enabled in cases/ yet");
        QString error;
        const auto script = Walk::readScript(path, &error);
        QVERIFY2(script, qPrintable(error));
        const Walk::Outcome outcome = Walk::replay(script->seed, script->actions);
        QVERIFY2(!outcome.failed, qPrintable(outcome.failure));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool rss = args.removeAll(QStringLiteral("--rss")) > 0;
    const bool forms = args.removeAll(QStringLiteral("--forms")) > 0;
    const bool keepGoing = args.removeAll(QStringLiteral("--keep-going")) > 0;
    const int seedsAt = args.indexOf(QStringLiteral("--seeds"));
    const int replayAt = args.indexOf(QStringLiteral("--replay"));
    if (seedsAt < 0 && replayAt < 0) {
        tst_walk test;
        return QTest::qExec(&test, argc, argv);
    }
    KalendoTest::useLocale();
    Walk::installSeams(true);
    if (replayAt >= 0)
        return replayFiles(args.mid(replayAt + 1));
    const auto seeds = parseSeeds(args.value(seedsAt + 1));
    const int stepsAt = args.indexOf(QStringLiteral("--steps"));
    const int steps = stepsAt >= 0 ? args.value(stepsAt + 1).toInt() : 1000;
    if (!seeds || steps <= 0) {
        std::fprintf(stderr, "usage: tst_walk [--rss | --forms] [--keep-going] --seeds A-B [--steps N] | --replay FILE...\n");
        return 2;
    }
    return campaign(*seeds, steps, rss && !forms, forms, keepGoing);
}

#include "tst_walk.moc"
