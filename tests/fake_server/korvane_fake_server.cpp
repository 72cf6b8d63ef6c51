// The fake API server as a program, to start the application against it:
//
//   korvane_fake_server [--port N] [--bundle FILE] [--url-file FILE] [--verbose]
//                       [--equipments N]
//                       [--stock-articles N]
//   korvane_fake_server --routes
//
// It serves the seeded data set over HTTPS on 127.0.0.1 (port N, or KORVANE_FAKE_SERVER_PORT, or
// a free one), writes the PEM bundle the client must trust to FILE (point KORVANE_API_CA_BUNDLE at
// it) and its base URL to the URL file once it listens (for KORVANE_API_BASE_URL). It stops on
// SIGINT or SIGTERM. With --routes it prints the seeded routes (method, pattern, access, module),
// one per line sorted by pattern, and exits. --stock-articles N seeds N generated stock articles
// in place of the hand-written ones (as KORVANE_FAKE_STOCK_ARTICLES does), for long lists.
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/test_certificates.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSocketNotifier>

#include <unistd.h>
#include <csignal>
#include <cstdio>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvane_fake_server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback fake of the Korvane API server"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (0: any free one)."),
                                        QStringLiteral("port"));
    const QCommandLineOption bundleOption(
        QStringLiteral("bundle"), QStringLiteral("Write the client's trust bundle (PEM) here."),
        QStringLiteral("file"));
    const QCommandLineOption urlOption(QStringLiteral("url-file"),
                                       QStringLiteral("Write the base URL here once listening."),
                                       QStringLiteral("file"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                           QStringLiteral("Print each request's method and path."));
    const QCommandLineOption routesOption(
        QStringLiteral("routes"),
        QStringLiteral("Print the seeded routes, one per line, and exit."));
    const QCommandLineOption equipmentsOption(
        QStringLiteral("equipments"),
        QStringLiteral("Seed this many equipment rows (the benchmarks use 10000)."),
        QStringLiteral("count"));
    const QCommandLineOption stockOption(QStringLiteral("stock-articles"),
                                         QStringLiteral("Seed this many generated stock articles."),
                                         QStringLiteral("count"));
    parser.addOptions({portOption, bundleOption, urlOption, verboseOption, routesOption,
                       equipmentsOption, stockOption});
    parser.process(app);
    if (parser.isSet(stockOption)) {
        qputenv("KORVANE_FAKE_STOCK_ARTICLES", parser.value(stockOption).toLatin1());
    }
    if (parser.isSet(equipmentsOption)) {
        qputenv("KORVANE_FAKE_EQUIPMENTS", parser.value(equipmentsOption).toLatin1());
    }

    if (parser.isSet(routesOption)) {
        FakeApiServer routes;
        FakeSeedData::install(routes);
        for (const QString& line : routes.router().table()) {
            std::printf("%s\n", qPrintable(line));
        }
        return 0;
    }

    QString portText = parser.value(portOption);
    if (portText.isEmpty()) {
        portText = qEnvironmentVariable("KORVANE_FAKE_SERVER_PORT", QStringLiteral("0"));
    }
    bool portOk = false;
    const uint port = portText.toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "korvane_fake_server: invalid port %s\n", qPrintable(portText));
        return 2;
    }

    const TestCertificates& certificates = TestCertificates::instance();
    if (!certificates.isValid()) {
        std::fprintf(stderr, "korvane_fake_server: %s\n", qPrintable(certificates.error()));
        return 1;
    }
    FakeApiServer server(certificates.trusted());
    FakeSeedData::install(server);
    if (!server.listen(static_cast<quint16>(port))) {
        std::fprintf(stderr, "korvane_fake_server: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    if (parser.isSet(verboseOption)) {
        QObject::connect(&server, &FakeApiServer::requestReceived, &server, [&server] {
            const RecordedRequest& r = server.requests().constLast();
            std::printf("korvane_fake_server: %s %s\n", r.method.constData(), qPrintable(r.path));
            std::fflush(stdout);
        });
    }

    const QString baseUrl = server.baseUrl().toString();
    if (parser.isSet(bundleOption) &&
        !writeFile(parser.value(bundleOption), certificates.bundlePem())) {
        std::fprintf(stderr, "korvane_fake_server: cannot write %s\n",
                     qPrintable(parser.value(bundleOption)));
        return 1;
    }
    if (parser.isSet(urlOption) && !writeFile(parser.value(urlOption), baseUrl.toUtf8() + '\n')) {
        std::fprintf(stderr, "korvane_fake_server: cannot write %s\n",
                     qPrintable(parser.value(urlOption)));
        return 1;
    }

    if (::pipe(signalPipe) != 0) {
        return 1;
    }
    QSocketNotifier stop(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stop, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    std::printf("korvane_fake_server: listening on %s\n", qPrintable(baseUrl));
    std::fflush(stdout);
    return app.exec();
}
