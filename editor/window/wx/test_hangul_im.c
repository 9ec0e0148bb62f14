/* A small GTK input method for the window tests: Korean two-set keyboard composition, as a
 * Korean input method does it. Shift+Space switches between Korean and Latin input; in Korean
 * input the letter keys give jamo, composed into a syllable that the context shows as its
 * composition string (preedit-start, preedit-changed, preedit-end) and commits when the next
 * syllable starts or a key outside the composition comes. A reset ends the composition without
 * a commit. Like the desktop's input methods it signals its composition only while the client
 * asks for it (use-preedit); otherwise the composition would show in a window of its own.
 * Loaded by the toolkit through a module cache file the tests write. */
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <gtk/gtkimmodule.h>
#include <string.h>

#define TAV_TYPE_HANGUL_IM (tav_hangul_im_get_type())

typedef struct {
  GtkIMContext parent;
  gboolean korean;
  int initial, medial, final; /* jamo indexes, -1 when empty */
  gboolean shown;             /* a composition string is shown */
  gboolean usePreedit;        /* the client shows the composition; else our own window would */
} TavHangulIm;

typedef struct {
  GtkIMContextClass parent_class;
} TavHangulImClass;

static GType tav_hangul_im_type = 0;
static GType tav_hangul_im_get_type(void) { return tav_hangul_im_type; }

/* Consonant keys: the compatibility jamo, the initial index and the final index. */
static const struct {
  char key;
  gunichar jamo;
  int initial, final;
} kConsonants[] = {{'r', 0x3131, 0, 1},   {'s', 0x3134, 2, 4},   {'e', 0x3137, 3, 7},
                   {'f', 0x3139, 5, 8},   {'a', 0x3141, 6, 16},  {'q', 0x3142, 7, 17},
                   {'t', 0x3145, 9, 19},  {'d', 0x3147, 11, 21}, {'w', 0x3148, 12, 22},
                   {'c', 0x314A, 14, 23}, {'z', 0x314B, 15, 24}, {'x', 0x314C, 16, 25},
                   {'v', 0x314D, 17, 26}, {'g', 0x314E, 18, 27}};
/* Vowel keys and their medial index (the compatibility jamo is 0x314F + index). */
static const struct {
  char key;
  int medial;
} kVowels[] = {{'k', 0}, {'o', 1},  {'i', 2},  {'j', 4},  {'p', 5},  {'u', 6},
               {'h', 8}, {'y', 12}, {'n', 13}, {'b', 17}, {'m', 18}, {'l', 20}};

static int ConsonantOf(char key) {
  for (unsigned i = 0; i < G_N_ELEMENTS(kConsonants); ++i)
    if (kConsonants[i].key == key) return (int)i;
  return -1;
}
static int VowelOf(char key) {
  for (unsigned i = 0; i < G_N_ELEMENTS(kVowels); ++i)
    if (kVowels[i].key == key) return kVowels[i].medial;
  return -1;
}

/* The composed text in UTF-8 (empty when nothing is composed). */
static gchar* Composed(const TavHangulIm* im) {
  gunichar c = 0;
  if (im->initial >= 0 && im->medial >= 0)
    c = 0xAC00 + (kConsonants[im->initial].initial * 21 + im->medial) * 28 +
        (im->final >= 0 ? kConsonants[im->final].final : 0);
  else if (im->initial >= 0)
    c = kConsonants[im->initial].jamo;
  else if (im->medial >= 0)
    c = 0x314F + im->medial;
  if (c == 0) return g_strdup("");
  gchar out[8] = {0};
  g_unichar_to_utf8(c, out);
  return g_strdup(out);
}

static gboolean Empty(const TavHangulIm* im) {
  return im->initial < 0 && im->medial < 0 && im->final < 0;
}

static void ShowComposition(TavHangulIm* im) {
  if (!im->usePreedit) return; /* shown in the input method's own window, not in the client */
  if (Empty(im)) {
    if (im->shown) {
      g_signal_emit_by_name(im, "preedit-changed");
      im->shown = FALSE;
      g_signal_emit_by_name(im, "preedit-end");
    }
    return;
  }
  if (!im->shown) {
    im->shown = TRUE;
    g_signal_emit_by_name(im, "preedit-start");
  }
  g_signal_emit_by_name(im, "preedit-changed");
}

/* Commits what is composed; the composition string stays shown until the caller changes it. */
static void Commit(TavHangulIm* im) {
  if (Empty(im)) return;
  gchar* text = Composed(im);
  im->initial = im->medial = im->final = -1;
  g_signal_emit_by_name(im, "commit", text);
  g_free(text);
}

static gboolean FilterKeypress(GtkIMContext* context, GdkEventKey* event) {
  TavHangulIm* im = (TavHangulIm*)context;
  if (event->type != GDK_KEY_PRESS) return FALSE;
  if (event->keyval == GDK_KEY_space && (event->state & GDK_SHIFT_MASK)) {
    Commit(im);
    ShowComposition(im);
    im->korean = !im->korean;
    return TRUE;
  }
  if (!im->korean) return FALSE;
  const guint mods = event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK);
  const char key = event->keyval < 0x80 ? (char)event->keyval : 0;
  const int consonant = mods ? -1 : ConsonantOf(key);
  const int vowel = mods ? -1 : VowelOf(key);
  if (consonant >= 0) {
    if (im->initial >= 0 && im->medial >= 0 && im->final < 0) {
      im->final = consonant;
    } else {
      Commit(im);
      im->initial = consonant;
    }
    ShowComposition(im);
    return TRUE;
  }
  if (vowel >= 0) {
    if (im->initial >= 0 && im->medial < 0) {
      im->medial = vowel;
    } else if (im->final >= 0) {
      /* The final consonant starts the next syllable. */
      const int moved = im->final;
      im->final = -1;
      Commit(im);
      im->initial = moved;
      im->medial = vowel;
    } else {
      Commit(im);
      im->medial = vowel;
    }
    ShowComposition(im);
    return TRUE;
  }
  if (event->keyval == GDK_KEY_BackSpace && !Empty(im)) {
    if (im->final >= 0) im->final = -1;
    else if (im->medial >= 0) im->medial = -1;
    else im->initial = -1;
    ShowComposition(im);
    return TRUE;
  }
  /* Any other key ends the composition and is handled as usual. */
  Commit(im);
  ShowComposition(im);
  return FALSE;
}

static void GetPreeditString(GtkIMContext* context, gchar** text, PangoAttrList** attrs,
                             gint* cursor) {
  TavHangulIm* im = (TavHangulIm*)context;
  gchar* composed = Composed(im);
  if (attrs) {
    *attrs = pango_attr_list_new();
    if (*composed) {
      PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
      underline->start_index = 0;
      underline->end_index = (guint)strlen(composed);
      pango_attr_list_insert(*attrs, underline);
    }
  }
  if (cursor) *cursor = (gint)g_utf8_strlen(composed, -1);
  if (text)
    *text = composed;
  else
    g_free(composed);
}

static void Reset(GtkIMContext* context) {
  TavHangulIm* im = (TavHangulIm*)context;
  im->initial = im->medial = im->final = -1;
  ShowComposition(im);
}

static void SetUsePreedit(GtkIMContext* context, gboolean use) {
  TavHangulIm* im = (TavHangulIm*)context;
  im->usePreedit = use;
}

static void FocusOut(GtkIMContext* context) {
  TavHangulIm* im = (TavHangulIm*)context;
  Commit(im);
  ShowComposition(im);
}

static void tav_hangul_im_init(GTypeInstance* instance, gpointer klass) {
  (void)klass;
  TavHangulIm* im = (TavHangulIm*)instance;
  im->korean = FALSE;
  im->initial = im->medial = im->final = -1;
  im->shown = FALSE;
  im->usePreedit = TRUE;
}

static void tav_hangul_im_class_init(gpointer klass, gpointer data) {
  (void)data;
  GtkIMContextClass* im = GTK_IM_CONTEXT_CLASS(klass);
  im->filter_keypress = FilterKeypress;
  im->get_preedit_string = GetPreeditString;
  im->reset = Reset;
  im->focus_out = FocusOut;
  im->set_use_preedit = SetUsePreedit;
}

static void Register(GTypeModule* module) {
  const GTypeInfo info = {sizeof(TavHangulImClass), NULL, NULL,
                          tav_hangul_im_class_init, NULL, NULL,
                          sizeof(TavHangulIm), 0, tav_hangul_im_init, NULL};
  tav_hangul_im_type =
      g_type_module_register_type(module, GTK_TYPE_IM_CONTEXT, "TavHangulIm", &info, 0);
}

static const GtkIMContextInfo kInfo = {"tav-hangul", "Test Hangul", "", "", "ko"};
static const GtkIMContextInfo* kInfos[] = {&kInfo};

G_MODULE_EXPORT void im_module_init(GTypeModule* module) { Register(module); }
G_MODULE_EXPORT void im_module_exit(void) {}
G_MODULE_EXPORT void im_module_list(const GtkIMContextInfo*** contexts, int* count) {
  *contexts = kInfos;
  *count = G_N_ELEMENTS(kInfos);
}
G_MODULE_EXPORT GtkIMContext* im_module_create(const gchar* id) {
  if (strcmp(id, "tav-hangul") == 0) return GTK_IM_CONTEXT(g_object_new(TAV_TYPE_HANGUL_IM, NULL));
  return NULL;
}
