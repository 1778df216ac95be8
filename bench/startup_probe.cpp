// Times a program from outside, as its user sees it on an X display:
//
//   startup_probe --page PATH KB
//       writes the generated page of KB kilobytes (the benchmarks' usual
//       mix of paragraphs, links, comments and tables) to PATH and ends;
//   startup_probe [--region X,Y,W,H] [--keys N] [--settle MS] [--timeout MS] -- PROGRAM ARGS...
//       starts PROGRAM and reports, on one line beginning with RESULT:
//       shown_ms  from the start to the first change of the screen;
//       paint_ms  from the start to the page's text painted: the first time
//                 the region holds at least 90% of the tag-coloured pixels
//                 (dark blue, as both editors colour tags) it holds at the
//                 end, once nothing has changed there for MS milliseconds;
//       key_ms    for each of N keys ("a", typed where the caret is), the
//                 time from the key sent (XTest) to the first screen that
//                 differs from the one before it in at least 40 pixels (more
//                 than a blinking caret changes); median and each one;
//       peak_kb   the program's peak resident memory (VmHWM), and tree_kb
//                 the same summed over it and the processes it started.
//       With PROBE_CLOCK set, the steady clock's reading at the start goes
//       to standard error, to match these times with the program's own.
//
// The screen is polled with XGetImage (through shared memory when the
// server offers it) as fast as it answers, about every millisecond or two.
// The program runs in a process group of its own and is ended with it.
//
// Used by bench/startup.sh, which also starts the display and the window
// manager and prints the table.

#include "BenchSupport.h"

#include <QFile>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point T0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - T0).count();
}

// One grab of the whole screen.
class ScreenGrab
{
public:
    explicit ScreenGrab(Display *D) : m_display(D), m_root(DefaultRootWindow(D))
    {
        const int s = DefaultScreen(D);
        m_width = DisplayWidth(D, s);
        m_height = DisplayHeight(D, s);
        if (XShmQueryExtension(D)) {
            m_image = XShmCreateImage(D, DefaultVisual(D, s), unsigned(DefaultDepth(D, s)), ZPixmap, nullptr, &m_shm,
                                      unsigned(m_width), unsigned(m_height));
            if (m_image) {
                m_shm.shmid = shmget(IPC_PRIVATE, size_t(m_image->bytes_per_line) * size_t(m_height), IPC_CREAT | 0600);
                m_shm.shmaddr = m_image->data = static_cast<char *>(shmat(m_shm.shmid, nullptr, 0));
                m_shm.readOnly = False;
                XShmAttach(D, &m_shm);
                XSync(D, False);
                shmctl(m_shm.shmid, IPC_RMID, nullptr);
            }
        }
    }
    ~ScreenGrab()
    {
        if (m_image) {
            XShmDetach(m_display, &m_shm);
            m_image->data = nullptr;
            XDestroyImage(m_image);
            shmdt(m_shm.shmaddr);
        }
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The screen's pixels now, as 0xRRGGBB, into Px. Px keeps its memory
    // from one grab to the next: on a virtual machine whose host takes back
    // the pages a process frees, touching 5 MB of new memory at every grab
    // cost some processes 15 to 20 ms a grab, which was timed as the
    // program's.
    void Grab(std::vector<unsigned> &Px)
    {
        Px.resize(size_t(m_width) * size_t(m_height));
        unsigned *px = Px.data();
        XImage *img = m_image;
        XImage *own = nullptr;
        if (img)
            XShmGetImage(m_display, m_root, img, 0, 0, AllPlanes);
        else
            img = own = XGetImage(m_display, m_root, 0, 0, unsigned(m_width), unsigned(m_height), AllPlanes, ZPixmap);
        for (int y = 0; y < m_height; ++y) {
            const auto *row = reinterpret_cast<const unsigned *>(img->data + size_t(y) * size_t(img->bytes_per_line));
            if (img->bits_per_pixel == 32) {
                for (int x = 0; x < m_width; ++x)
                    px[size_t(y) * size_t(m_width) + size_t(x)] = row[x] & 0xFFFFFFu;
            } else {
                for (int x = 0; x < m_width; ++x)
                    px[size_t(y) * size_t(m_width) + size_t(x)] = unsigned(XGetPixel(img, x, y)) & 0xFFFFFFu;
            }
        }
        if (own)
            XDestroyImage(own);
    }

private:
    Display *m_display;
    Window m_root;
    int m_width = 0, m_height = 0;
    XImage *m_image = nullptr;
    XShmSegmentInfo m_shm{};
};

struct Band
{
    int x = 0, y = 0, w = 0, h = 0;
};

// Pixels of the tags' dark blue (0x000080), drawn smoothed: little red and
// green, a middle blue.
bool TagBlue(unsigned P)
{
    const unsigned r = P >> 16, g = (P >> 8) & 0xFF, b = P & 0xFF;
    return r <= 0x40 && g <= 0x40 && b >= 0x60 && b <= 0xB0;
}

int CountTagBlue(const std::vector<unsigned> &Px, int Width, const Band &R)
{
    int n = 0;
    for (int y = R.y; y < R.y + R.h; ++y)
        for (int x = R.x; x < R.x + R.w; ++x)
            n += TagBlue(Px[size_t(y) * size_t(Width) + size_t(x)]);
    return n;
}

int Differing(const std::vector<unsigned> &A, const std::vector<unsigned> &B)
{
    int n = 0;
    for (size_t i = 0; i < A.size(); ++i)
        n += A[i] != B[i];
    return n;
}

// VmHWM of a process in kilobytes, 0 when it is gone.
long PeakKb(pid_t Pid)
{
    std::ifstream f("/proc/" + std::to_string(Pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// The parent of every process now running.
std::map<pid_t, pid_t> Parents()
{
    std::map<pid_t, pid_t> parents;
    DIR *d = opendir("/proc");
    if (!d)
        return parents;
    while (dirent *e = readdir(d)) {
        const pid_t pid = pid_t(std::atoi(e->d_name));
        if (pid <= 0)
            continue;
        std::ifstream f(std::string("/proc/") + e->d_name + "/stat");
        std::string stat;
        std::getline(f, stat);
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        parents[pid] = ppid;
    }
    closedir(d);
    return parents;
}

long TreePeakKb(pid_t Root)
{
    const std::map<pid_t, pid_t> parents = Parents();
    long sum = 0;
    for (const auto &[pid, ppid] : parents) {
        for (pid_t p = pid; p > 1;) {
            if (p == Root) {
                sum += PeakKb(pid);
                break;
            }
            const auto it = parents.find(p);
            if (it == parents.end())
                break;
            p = it->second;
        }
    }
    return sum;
}

int WritePage(const char *Path, double Kb)
{
    const QByteArray bytes = bench::GeneratePage(qsizetype(Kb * 1024)).toUtf8();
    QFile f(QString::fromLocal8Bit(Path));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return 1;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--page") == 0)
        return WritePage(argv[2], std::atof(argv[3]));

    Band region;
    bool regionGiven = false;
    int keys = 5;
    int settleMs = 1500;
    int timeoutMs = 30000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            break;
        if (a == "--region") {
            regionGiven = std::sscanf(argv[++i], "%d,%d,%d,%d", &region.x, &region.y, &region.w, &region.h) == 4;
        } else if (a == "--keys") {
            keys = std::atoi(argv[++i]);
        } else if (a == "--settle") {
            settleMs = std::atoi(argv[++i]);
        } else if (a == "--timeout") {
            timeoutMs = std::atoi(argv[++i]);
        }
    }
    if (i >= argc) {
        std::fprintf(stderr, "usage: startup_probe [--region X,Y,W,H] [--keys N] [--settle MS] [--timeout MS] -- "
                             "PROGRAM ARGS...\n       startup_probe --page PATH KB\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: no display\n");
        return 2;
    }
    // The display is closed at the end, after the screen's grab.
    struct Closer
    {
        Display *d;
        ~Closer() { XCloseDisplay(d); }
    } closer{display};
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "startup_probe: the display has no XTest\n");
        return 2;
    }
    ScreenGrab screen(display);
    if (!regionGiven)
        region = {0, 0, screen.Width(), screen.Height()};
    region.w = std::min(region.w, screen.Width() - region.x);
    region.h = std::min(region.h, screen.Height() - region.y);
    // Every buffer is made, and its pages touched, before the program
    // starts.
    std::vector<unsigned> before, now, ref, after;
    screen.Grab(before);
    screen.Grab(now);
    screen.Grab(ref);
    screen.Grab(after);

    const Clock::time_point t0 = Clock::now();
    if (std::getenv("PROBE_CLOCK"))
        std::fprintf(stderr, "startup_probe: started the program with the steady clock at %lld ns\n",
                     (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count());
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execvp(argv[i], argv + i);
        _exit(127);
    }
    setpgid(pid, pid);

    // Start-up: the first change, then the tags' pixels until they settle.
    double shown = -1;
    std::vector<std::pair<double, int>> counts;
    double lastChange = 0;
    int last = -1;
    for (;;) {
        screen.Grab(now);
        const double t = MsSince(t0);
        if (shown < 0 && Differing(now, before) > 0)
            shown = t;
        const int n = CountTagBlue(now, screen.Width(), region);
        counts.emplace_back(t, n);
        if (n != last) {
            last = n;
            lastChange = t;
        }
        if ((n > 0 && t - lastChange > settleMs) || t > timeoutMs)
            break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_probe: the program ended\n");
            return 1;
        }
    }
    const int final = last;
    double paint = -1;
    for (const auto &[t, n] : counts)
        if (final > 0 && n * 10 >= final * 9) {
            paint = t;
            break;
        }

    // Keys.
    std::vector<double> keyMs;
    const KeyCode a = XKeysymToKeycode(display, XK_a);
    for (int k = 0; k < keys; ++k) {
        screen.Grab(ref);
        const Clock::time_point tk = Clock::now();
        XTestFakeKeyEvent(display, a, True, CurrentTime);
        XTestFakeKeyEvent(display, a, False, CurrentTime);
        XFlush(display);
        double delay = -1;
        while (MsSince(tk) < 2000) {
            screen.Grab(after);
            const int n = Differing(after, ref);
            if (n >= 40) {
                delay = MsSince(tk);
                if (const char *dump = std::getenv("PROBE_DUMP")) {
                    // The screens before and after the key, for a look at
                    // what changed (PPM pictures).
                    for (const auto &[name, px] : {std::pair{"before", &ref}, std::pair{"after", &after}}) {
                        const std::string file = std::string(dump) + "-" + std::to_string(k) + "-" + name + ".ppm";
                        std::FILE *f = std::fopen(file.c_str(), "wb");
                        if (!f)
                            continue;
                        std::fprintf(f, "P6 %d %d 255\n", screen.Width(), screen.Height());
                        for (unsigned p : *px) {
                            const unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
                            std::fwrite(rgb, 1, 3, f);
                        }
                        std::fclose(f);
                    }
                    std::fprintf(stderr, "key %d: %d pixels changed after %.1f ms\n", k, n, delay);
                }
                break;
            }
        }
        keyMs.push_back(delay);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    const long peak = PeakKb(pid);
    const long tree = TreePeakKb(pid);
    kill(-pid, SIGTERM);
    for (int w = 0; w < 50; ++w) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    std::vector<double> sorted = keyMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("RESULT shown_ms=%.1f paint_ms=%.1f key_ms=%.1f peak_kb=%ld tree_kb=%ld tag_pixels=%d keys=", shown,
                paint, sorted.empty() ? -1.0 : sorted[sorted.size() / 2], peak, tree, final);
    for (size_t k = 0; k < keyMs.size(); ++k)
        std::printf("%s%.1f", k ? "," : "", keyMs[k]);
    std::printf("\n");
    std::fflush(stdout);
    return 0;
}
