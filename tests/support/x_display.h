#pragma once
// Tests of what the X window system itself delivers: they run on the display xvfb-run gives, with
// the xcb platform (display_test_main.cpp, which sets noDisplay when there is none), and make
// input on that display through its test extension, as a user's keys and wheel make it.
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace display_test {

extern bool noDisplay;

// Qt's own connection to the display.
inline xcb_connection_t* connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Keys and buttons pressed on the display through its test extension.
class FakeInput {
 public:
  explicit FakeInput(xcb_connection_t* c) : c_(c) {
    static xcb_extension_t id = {"XTEST", 0};
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &id);
    present_ = ext && ext->present;
    ext_ = &id;
    // The first key of Shift (0), Control (2) and Mod1, the Alt key (3).
    xcb_get_modifier_mapping_reply_t* map = xcb_get_modifier_mapping_reply(c_, xcb_get_modifier_mapping(c_), nullptr);
    if (map) {
      const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(map);
      for (int m : {0, 2, 3})
        for (int k = 0; k < map->keycodes_per_modifier; ++k)
          if (const xcb_keycode_t code = keys[m * map->keycodes_per_modifier + k]; code != 0) {
            modifierKeys_[m] = code;
            break;
          }
      free(map);
    }
  }
  ~FakeInput() {
    for (const uint8_t key : held_) send(3, key);  // never leave a key held on the display
    xcb_flush(c_);
  }
  FakeInput(const FakeInput&) = delete;
  FakeInput& operator=(const FakeInput&) = delete;

  bool ready() const { return present_ && modifierKeys_[0] && modifierKeys_[2] && modifierKeys_[3]; }
  xcb_connection_t* connection() const { return c_; }

  void holdKeys(Qt::KeyboardModifiers keys) {
    for (const auto& [flag, m] : {std::pair{Qt::ShiftModifier, 0}, {Qt::ControlModifier, 2}, {Qt::AltModifier, 3}})
      if (keys.testFlag(flag)) {
        send(2, modifierKeys_[m]);
        held_.push_back(modifierKeys_[m]);
      }
  }
  void releaseKeys() {
    for (const uint8_t key : held_) send(3, key);
    held_.clear();
  }
  // Buttons 4 and 5 turn the wheel away from the user and towards them, 6 and 7 tilt it sideways.
  void click(uint8_t button) {
    send(4, button);
    send(5, button);
  }
  void flush() { xcb_flush(c_); }
  // The key that types `keysym` on the display's keyboard (0 when none does).
  uint8_t keyOf(uint32_t keysym) const {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, uint8_t(count)), nullptr);
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    uint8_t key = 0;
    for (int k = 0; k < count && key == 0; ++k)
      for (int s = 0; s < map->keysyms_per_keycode; ++s)
        if (syms[k * map->keysyms_per_keycode + s] == keysym) {
          key = uint8_t(setup->min_keycode + k);
          break;
        }
    free(map);
    return key;
  }
  // A key pressed and held until letGo (or the end of the test).
  void press(uint8_t key) {
    send(2, key);
    held_.push_back(key);
  }
  void letGo(uint8_t key) {
    send(3, key);
    held_.erase(std::remove(held_.begin(), held_.end(), key), held_.end());
  }

 private:
  void send(uint8_t type, uint8_t detail) {
    struct {
      uint8_t major, minor;
      uint16_t length;
      uint8_t type, detail, pad0[2];
      uint32_t time, root;
      uint8_t pad1[8];
      int16_t rootX, rootY;
      uint8_t pad2[7], device;
    } request{};
    static_assert(sizeof(request) == 36);
    request.type = type;
    request.detail = detail;
    struct iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof(request);
    const xcb_protocol_request_t info = {2, ext_, 2 /* FakeInput */, 1};
    xcb_send_request(c_, 0, parts + 2, &info);
  }

  xcb_connection_t* c_;
  xcb_extension_t* ext_ = nullptr;
  bool present_ = false;
  uint8_t modifierKeys_[4] = {};
  std::vector<uint8_t> held_;
};

// One click of the wheel's `button` over `widget` (at `at`, in its coordinates) with `keys` held,
// the keys let go, then a plain turn away from the user (button 4) that closes the case, so that
// a case that raises nothing is known to have been delivered. Other tests' windows may share the
// display: the widget's window is raised and the pointer put over it first, and a case whose
// closing turn went to a window raised over it meanwhile is tried again. `begin` starts each
// try's record, `closed` tells when the closing turn has arrived. False when it never did.
inline bool clickTheWheel(FakeInput& input, QWidget& widget, QPoint at, uint8_t button, Qt::KeyboardModifiers keys,
                          const std::function<void()>& begin, const std::function<bool()>& closed) {
  xcb_connection_t* c = input.connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  for (int attempt = 0; attempt < 3; ++attempt) {
    begin();
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, xcb_window_t(widget.window()->winId()), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    const QPoint g = widget.mapToGlobal(at);
    xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, int16_t(g.x() + attempt), int16_t(g.y()));
    input.holdKeys(keys);
    input.click(button);
    input.releaseKeys();
    input.click(4);
    input.flush();
    if (QTest::qWaitFor(closed, 3000)) return true;
  }
  return false;
}

// One click of `button` over `widget` (at `at`, in its coordinates), its window raised and the
// pointer put there first, tried again (three times at most) until `delivered` holds, as
// clickTheWheel tries. False when it never did.
inline bool clickAt(FakeInput& input, QWidget& widget, QPoint at, uint8_t button, const std::function<bool()>& delivered) {
  xcb_connection_t* c = input.connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, xcb_window_t(widget.window()->winId()), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    const QPoint g = widget.mapToGlobal(at);
    xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, int16_t(g.x()), int16_t(g.y()));
    input.click(button);
    input.flush();
    if (QTest::qWaitFor(delivered, 3000)) return true;
  }
  return false;
}

// Counts the plain turns away from the user (no key held) that reach a widget, before the widget
// handles them: what closes a case of clickTheWheel, whatever the widget makes of the wheel.
class PlainTurnsAway : public QObject {
 public:
  explicit PlainTurnsAway(QWidget& w) { w.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Wheel) {
      const auto* w = static_cast<QWheelEvent*>(e);
      if (w->modifiers() == Qt::NoModifier && w->angleDelta() == QPoint(0, 120)) ++count;
    }
    return false;
  }
};

}  // namespace display_test
