#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/TextNumber.h"

namespace {
bool ParseInt(const std::string& _s, long long _min, long long _max, long long& _out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(_s.data(), _s.data() + _s.size(), v);
    if (ec != std::errc() || end != _s.data() + _s.size() || v < _min || v > _max) return false;
    _out = v;
    return true;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: dressup [options]\n"
           "  --headless                 draw off-screen with the software renderer\n"
           "  --window WxH               window or off-screen size in pixels\n"
           "  --scene NAME               start in this scene\n"
           "  --script FILE              play a script of touches, keys, waits and checks\n"
           "  --seed N                   seed of the random source\n"
           "  --level N                  the level (job) an editing scene starts with, from 0\n"
           "  --fixed-dt S               fixed frame step in seconds\n"
           "  --data-dir DIR             folder of the saved data\n"
           "  --frames N                 stop after N frames\n"
           "  --gallery-permission denied|ask|granted\n"
           "  --gallery-request denied|granted|dismiss   answer to the permission dialog\n"
           "  --screenshot FILE          write a PNG of the last frame\n"
           "  --today YYYY-MM-DD         take this date as today\n"
           "  --safe-area L,T,R,B        screen edges in pixels that cut-outs cover (default 0,0,0,0)\n"
           "  --tolerant                 a script's tap of a control that is not there is skipped\n"
           "  --draw-every-frame         draw every frame, even one that shows nothing new (headless: not "
           "only\n"
           "                             those something reads)\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& _args, std::string& _error) {
    CommandLine c;
    _error.clear();
    for (size_t i = 0; i < _args.size(); ++i) {
        const std::string& a = _args[i];
        auto value = [&](std::string& _out) {
            if (i + 1 >= _args.size()) {
                _error = a + " needs a value";
                return false;
            }
            _out = _args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--tolerant") {
            c.tolerant = true;
        } else if (a == "--draw-every-frame") {
            c.drawEveryFrame = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--window") {
            if (!value(v)) return c;
            const size_t x = v.find_first_of("xX");
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 16, 16384, w) ||
                !ParseInt(v.substr(x + 1), 16, 16384, h)) {
                _error = "--window wants WIDTHxHEIGHT (16 to 16384 pixels each), not \"" + v + "\"";
                return c;
            }
            c.width = static_cast<int>(w);
            c.height = static_cast<int>(h);
        } else if (a == "--scene") {
            if (!value(c.scene)) return c;
            if (c.scene.empty()) _error = "--scene needs a name";
        } else if (a == "--script") {
            if (!value(c.script)) return c;
            if (c.script.empty()) _error = "--script needs a file";
        } else if (a == "--seed") {
            if (!value(v)) return c;
            uint64_t s = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (ec != std::errc() || end != v.data() + v.size())
                _error = "--seed wants a whole number, not \"" + v + "\"";
            else
                c.seed = s;
        } else if (a == "--fixed-dt") {
            if (!value(v)) return c;
            if (!ParseFloat(v, c.fixedDt) || c.fixedDt <= 0 || c.fixedDt > 1)
                _error = "--fixed-dt wants seconds above 0 and at most 1, not \"" + v + "\"";
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return c;
            if (c.dataDir.empty()) _error = "--data-dir needs a folder";
        } else if (a == "--level") {
            if (!value(v)) return c;
            long long n = 0;
            // Whether the content has that level is known once its catalog is read.
            if (!ParseInt(v, 0, 1000, n))
                _error = "--level wants a level number from 0, not \"" + v + "\"";
            else
                c.level = static_cast<int>(n);
        } else if (a == "--frames") {
            if (!value(v)) return c;
            long long n = 0;
            if (!ParseInt(v, 0, 100000000, n))
                _error = "--frames wants a count, not \"" + v + "\"";
            else
                c.frames = static_cast<int>(n);
        } else if (a == "--gallery-permission") {
            if (!value(v)) return c;
            if (v == "denied")
                c.galleryPermission = GalleryPermission::Denied;
            else if (v == "ask")
                c.galleryPermission = GalleryPermission::Ask;
            else if (v == "granted")
                c.galleryPermission = GalleryPermission::Granted;
            else
                _error = "--gallery-permission wants denied, ask or granted, not \"" + v + "\"";
        } else if (a == "--gallery-request") {
            if (!value(v)) return c;
            if (v == "denied")
                c.galleryRequest = GalleryDialogAnswer::Deny;
            else if (v == "granted")
                c.galleryRequest = GalleryDialogAnswer::Grant;
            else if (v == "dismiss")
                c.galleryRequest = GalleryDialogAnswer::Dismiss;
            else
                _error = "--gallery-request wants denied, granted or dismiss, not \"" + v + "\"";
        } else if (a == "--screenshot") {
            if (!value(c.screenshot)) return c;
            if (c.screenshot.empty()) _error = "--screenshot needs a file";
        } else if (a == "--today") {
            if (!value(v)) return c;
            long long y = 0, m = 0, d = 0;
            if (v.size() != 10 || v[4] != '-' || v[7] != '-' || !ParseInt(v.substr(0, 4), 1, 9999, y) ||
                !ParseInt(v.substr(5, 2), 1, 12, m) ||
                !ParseInt(v.substr(8, 2), 1, Clock::DaysInMonth(static_cast<int>(y), static_cast<int>(m)),
                          d)) {
                _error = "--today wants a date as YYYY-MM-DD, not \"" + v + "\"";
            } else {
                DateTime t;
                t.year = static_cast<int>(y);
                t.month = static_cast<int>(m);
                t.day = static_cast<int>(d);
                c.today = t;
            }
        } else if (a == "--safe-area") {
            if (!value(v)) return c;
            long long edge[4] = {0, 0, 0, 0};
            size_t from = 0;
            bool ok = true;
            for (int k = 0; k < 4 && ok; ++k) {
                const size_t comma = k < 3 ? v.find(',', from) : v.size();
                ok = comma != std::string::npos && ParseInt(v.substr(from, comma - from), 0, 16384, edge[k]);
                from = comma + 1;
            }
            if (!ok || from != v.size() + 1)
                _error =
                    "--safe-area wants LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 16384 each), not \"" + v + "\"";
            else
                c.safeArea = {static_cast<float>(edge[0]), static_cast<float>(edge[1]),
                              static_cast<float>(edge[2]), static_cast<float>(edge[3])};
        } else {
            _error = "unknown option \"" + a + "\"";
        }
        if (!_error.empty()) return c;
    }
    return c;
}
