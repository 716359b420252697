/*
 * Picks the renderer of a screen test, starts a private X server for the OpenGL one and judges
 * whether two pictures show the same screen. The reference picture comes from running the same
 * test program again as a child, limited to the current test and switched to the software renderer
 * through its environment; its PNG files are then read back from disk. The server's pid and the
 * table of child runs last as long as the process, so later calls reuse them. startPrivateDisplay
 * has to run before the QGuiApplication is built, since Qt reads DISPLAY when it connects.
 */
#include "support/screen_paths.hpp"

#include "support/screen_test.hpp"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace parlorix::testing {

ScreenRenderer screenRenderer()
{
    // Read once and kept, so changing the variable later has no effect. Anything but exactly
    // "opengl", unset included, selects software.
    static const ScreenRenderer r = qEnvironmentVariable("PARLORIX_SCREEN_RENDERER") == QLatin1String("opengl")
                                        ? ScreenRenderer::opengl
                                        : ScreenRenderer::software;
    return r;
}

namespace {

// Zero means there is no server to stop; a positive value is a child that still has to be ended
// and reaped.
pid_t xServer = 0;

void stopPrivateDisplay()
{
    if (xServer <= 0) return;
    ::kill(xServer, SIGTERM);
    int status = 0;
    ::waitpid(xServer, &status, 0);
    xServer = 0;
}

} // namespace

std::string startPrivateDisplay()
{
    if (xServer > 0) return {};
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::string("pipe: ") + std::strerror(errno);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return std::string("fork: ") + std::strerror(errno);
    if (pid == 0) {
        // The server goes when the test does, however the test ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died between fork and prctl, and then the death signal would never
        // come; a changed parent pid reveals that.
        if (::getppid() != parent) ::_exit(1);
        const int fd = ::dup(fds[1]); // without close-on-exec: the server writes its display here
        const std::string fdText = std::to_string(fd);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "2000x1400x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string display;
    pollfd p{fds[0], POLLIN, 0};
    // Xvfb writes its display number and a newline: "99\n" gives "99" here and ":99" in DISPLAY.
    // Because the parent closed its write end above, a server that exits early shows up as end of
    // file, not as a wait for the timeout, which applies to each byte.
    for (;;) {
        if (::poll(&p, 1, 20000) <= 0) break;
        char c = 0;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        display += c;
    }
    ::close(fds[0]);
    if (display.empty()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return "Xvfb did not start (is the xvfb package installed?)";
    }
    xServer = pid;
    std::atexit(stopPrivateDisplay);
    qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(display));
    return {};
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

namespace {

// The closest colour to `colour` within one pixel of (x, y) in `other`: glyphs and edges may
// land a pixel apart on the two renderers.
int nearestDistance(QRgb colour, const QImage& other, int x, int y)
{
    int best = 255;
    for (int yy = std::max(0, y - 1); yy <= std::min(other.height() - 1, y + 1); ++yy) {
        const auto* line = reinterpret_cast<const QRgb*>(other.constScanLine(yy));
        for (int xx = std::max(0, x - 1); xx <= std::min(other.width() - 1, x + 1); ++xx) {
            best = std::min(best, channelDistance(colour, line[xx]));
        }
    }
    return best;
}

// Averages each pixel with its neighbours, dividing by the number that lie inside the picture: 9
// in the middle, 4 in a corner. A lone black pixel on white becomes 8 * 255 / 9 = 226, so a
// difference of 255 shrinks to 29.
QImage smoothed(const QImage& picture)
{
    const QImage in = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(in.size(), QImage::Format_ARGB32);
    const int w = in.width(), h = in.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, bl = 0, al = 0, n = 0;
            for (int yy = std::max(0, y - 1); yy <= std::min(h - 1, y + 1); ++yy) {
                const auto* src = reinterpret_cast<const QRgb*>(in.constScanLine(yy));
                for (int xx = std::max(0, x - 1); xx <= std::min(w - 1, x + 1); ++xx) {
                    r += qRed(src[xx]);
                    g += qGreen(src[xx]);
                    bl += qBlue(src[xx]);
                    al += qAlpha(src[xx]);
                    ++n;
                }
            }
            line[x] = qRgba(r / n, g / n, bl / n, al / n);
        }
    }
    return out;
}

} // namespace

PictureDifference comparePictures(const QImage& first, const QImage& second, int channelTolerance)
{
    PictureDifference d;
    // Two null pictures have equal sizes, hence the second check. Past this point the width and
    // height are positive, which the division at the end relies on.
    if (first.size() != second.size() || first.isNull()) {
        d.sameSize = false;
        d.differingShare = 1;
        return d;
    }
    // Smoothed over 3 × 3 pixels: the renderers smooth glyphs differently (the OpenGL one
    // draws text from distance fields), which moves single pixels a lot and areas not at all.
    const QImage a = smoothed(first);
    const QImage b = smoothed(second);
    d.map = QImage(a.size(), QImage::Format_ARGB32);
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        auto* lm = reinterpret_cast<QRgb*>(d.map.scanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            int worst = channelDistance(la[x], lb[x]);
            if (worst > channelTolerance) {
                // Searched both ways, because a thin line drawn in only one picture can find its
                // background colour close by in the other. Distances of 10 and 90 count as 90,
                // over a tolerance of 40.
                worst = std::max(nearestDistance(la[x], b, x, y), nearestDistance(lb[x], a, x, y));
            }
            d.worstChannel = std::max(d.worstChannel, worst);
            if (worst > channelTolerance) {
                ++differing;
                lm[x] = qRgb(255, 0, 0);
            } else {
                // Squeezes the grey into 170 … 255, so that the red marks stand out even on a dark
                // screen.
                const int g = qGray(first.pixel(x, y)) / 3 + 170;
                lm[x] = qRgb(g, g, g);
            }
        }
    }
    // At 440 × 780 pixels, 686 differing ones give just under 0.002.
    d.differingShare = double(differing) / (double(a.width()) * a.height());
    return d;
}

QImage softwareTwin(const std::string& name, std::string* why)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) {
        if (why) *why = "no test is running";
        return {};
    }
    const std::string test = std::string(info->test_suite_name()) + "." + info->name();
    // Keyed by the full test name. Failed runs are kept too, so a test with several screens starts
    // its child only once.
    static std::map<std::string, std::pair<std::filesystem::path, std::string>> runs;
    auto it = runs.find(test);
    if (it == runs.end()) {
        std::string folderName = test;
        // Names of parameterised tests contain slashes, which would otherwise nest folders.
        std::replace(folderName.begin(), folderName.end(), '/', '_');
        const auto folder = testOutputFolder() / "screens-software-twin" / folderName;
        std::error_code ec;
        // Pictures left by an earlier run must not pass for this one's.
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder, ec);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PARLORIX_SCREEN_RENDERER"), QStringLiteral("software"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PARLORIX_TEST_OUTPUT"), QString::fromStdString(folder.string()));
        // Makes the child's savePng wait for a settled picture, as the OpenGL run does.
        env.insert(QStringLiteral("PARLORIX_SCREEN_TWIN"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + QString::fromStdString(test)});
        std::string failure;
        if (!child.waitForFinished(300000)) {
            failure = "the software run of " + test + " did not finish";
            child.kill();
            child.waitForFinished();
        } else if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            failure = "the software run of " + test + " failed:\n" + child.readAll().right(4000).toStdString();
        }
        it = runs.emplace(test, std::make_pair(folder / "screens", failure)).first;
    }
    const auto path = it->second.first / (name + ".png");
    QImage picture(QString::fromStdString(path.string()));
    // A child that failed may still have saved this picture first; its failure is reported only
    // when the picture is absent.
    if (picture.isNull() && why) {
        *why = it->second.second.empty() ? "the software run drew no picture " + path.string() : it->second.second;
    }
    return picture;
}

} // namespace parlorix::testing
