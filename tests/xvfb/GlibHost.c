/*
 * A host without Qt whose GUI thread iterates the GLib default main context. It shows a
 * blank in the plug-in's form and passes when the form has painted its panel colour and a
 * real F5 (sent through the X server by xdotool) has reached it as key code 116.
 *
 *   GlibHost <module path>      (under scripts/with-xvfb.sh)
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <glib.h>
#include <stdlib.h>
#include <time.h>

#include "HostSession.h"

static int f5Offered = 0;

static uint8_t PT_CALL Host(int32_t typeId, uint32_t handle, uint32_t code, void* block, int32_t* resultOut) {
  (void)typeId;
  (void)handle;
  if (code == hmKeyPressed && block != NULL) {
    uint16_t key;
    memcpy(&key, (uint8_t*)block + 9, 2);
    if (key == 116)
      f5Offered = 1;
  }
  if (resultOut)
    *resultOut = PT_OK;
  return 0; /* nothing served: the plug-in keeps its defaults */
}

/* Reading a window that is not mapped yet fails; that only means "not painted yet". */
static int IgnoreXErrors(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

static double Seconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + now.tv_nsec / 1e9;
}

/* Runs the GLib default context for up to `seconds`, until *flag becomes non-zero. */
static void Iterate(double seconds, int (*done)(Display*, Window), Display* display, Window window) {
  const double end = Seconds() + seconds;
  while (Seconds() < end && !done(display, window)) {
    while (g_main_context_iteration(NULL, FALSE)) {
    }
    g_usleep(10000);
  }
}

/* The main panel's colour, RGB(255,255,224), inside the first page. */
static int Painted(Display* display, Window window) {
  XImage* image = XGetImage(display, window, 100, 200, 1, 1, AllPlanes, ZPixmap);
  unsigned long pixel;
  if (image == NULL)
    return 0;
  pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return (pixel & 0xFFFFFF) == 0xFFFFE0;
}

static int F5Offered(Display* display, Window window) {
  (void)display;
  (void)window;
  return f5Offered;
}

int main(int argc, char** argv) {
  PtModule module;
  Display* display;
  uint32_t blank, window;
  char command[128];
  if (argc < 2)
    return 2;
  if (!PtLoad(&module, argv[1], 0, Host))
    return 1;
  blank = PtCreateBlank(&module, 1);
  window = blank ? PtShowInForm(&module, blank) : 0;
  display = window != 0 ? XOpenDisplay(NULL) : NULL;
  if (display == NULL) {
    fprintf(stderr, "no form window\n");
    PtUnload(&module);
    return 1;
  }
  XSetErrorHandler(IgnoreXErrors);

  Iterate(20, Painted, display, window);
  if (!Painted(display, window)) {
    fprintf(stderr, "the form never painted\n");
    PtUnload(&module);
    return 1;
  }
  printf("painted\n");

  snprintf(command, sizeof command, "xdotool windowfocus --sync %u key F5", (unsigned)window);
  if (system(command) == 0)
    Iterate(20, F5Offered, display, window);
  if (!f5Offered) {
    fprintf(stderr, "F5 never reached the host\n");
    PtUnload(&module);
    return 1;
  }
  printf("F5 offered as 116\n");
  XCloseDisplay(display);
  PtUnload(&module);
  return 0;
}
