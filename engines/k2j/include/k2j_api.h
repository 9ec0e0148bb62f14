/* The C interface of the Korean-to-Japanese engine library (libostrel.so): the layouts that
 * cross the library boundary and the types of its exported entries, for hosts that load the
 * library at run time and bind the entries by name. Texts are zero-terminated: Korean in
 * KS X 1001, Japanese in Shift_JIS. Heap texts returned by the engine are freed with
 * K2J_FreeMem. */
#ifndef K2J_API_H
#define K2J_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One record of a user-dictionary or learned-word file of the Korean-to-Japanese direction
 * (170 bytes). Texts are NUL-terminated and NUL-padded. */
typedef struct K2J_UserRecord {
  uint8_t status;          /* 0 valid; anything else marks a deleted record */
  char source[51];         /* Korean word, KS X 1001 */
  char translation[51];    /* Japanese, Shift_JIS */
  char part_of_speech[5];  /* "KA10" noun, "KP10" phrase */
  char attributes[31];
  char reserved[31];
} K2J_UserRecord;

#ifdef __cplusplus
static_assert(sizeof(K2J_UserRecord) == 170, "K2J_UserRecord is the 170-byte file record");
#endif

/* The engine's list of user-dictionary records: learned words first, then the user
 * dictionary, then records inserted since the last load. Owned by the engine; valid until the
 * next call that reads or changes the user dictionary. */
typedef struct K2J_UserDictList {
  int32_t count;
  const K2J_UserRecord* records;
} K2J_UserDictList;

/* The notifications the engine sends to a caller's window during a translation: WM_COPYDATA
 * (0x004A) whose dwData is one of these codes and whose data is a zero-terminated text.
 * K2J_TRN_POSMAP carries the position map of a sentence ("%04d,%04d^%04d,%04d#" per word:
 * source start and length, target start and length, then the word's alternatives each
 * followed by '^', and a '^' before the next record); K2J_TRN_SOURCE the source text as the
 * engine rebuilt it. */
enum {
  K2J_TRN_LINE1 = 1034,
  K2J_TRN_LINE2 = 1035,
  K2J_TRN_LINE3 = 1036,
  K2J_TRN_LINE4 = 1037,
  K2J_TRN_START = 1124,
  K2J_TRN_END = 1125,
  K2J_TRN_PROGRESS = 1126,
  K2J_TRN_SENTENCE = 1127,
  K2J_TRN_STOPPED = 1128,
  K2J_TRN_SOURCE = 1134,
  K2J_TRN_TOKENS = 1144,
  K2J_TRN_TOKEN_DONE = 1145,
  K2J_TRN_POSMAP = 1146
};

/* Window handles and job handles are 32-bit ids. */
typedef uint32_t K2J_Window;
typedef uint32_t K2J_Job;

typedef int (*K2J_Initialize_t)(void);
typedef int (*K2J_InitializeEx_t)(const char* dataFolder);
/* Why the last entry called on this thread failed (code page 949), "" when it did not. Owned
 * by the library; valid until the thread's next entry. */
typedef const char* (*K2J_GetLastError_t)(void);
typedef int (*K2J_Terminate_t)(void);
/* The asynchronous entries answer the job's handle, or 0 when it cannot start: no engine, no
 * text, or 256 jobs already waiting for their turn (a host that starts jobs faster than they run
 * is refused until some have run). Terminate ends the jobs still waiting without running them,
 * each with its stop and end notifications. */
typedef K2J_Job (*K2J_TranslateMM_t)(K2J_Window window, const char* text);
typedef K2J_Job (*K2J_TranslateMMEx_t)(K2J_Window window, const char* text);
typedef char* (*K2J_TranslateMMNT_t)(K2J_Window window, const char* text, int posMapOption,
                                     int unused);
typedef char* (*K2J_TranslateChat_t)(const char* text);
typedef char* (*ZUVK2J_Translate_t)(const char* text);
typedef int (*K2J_StopTranslation_t)(K2J_Job job);
typedef void (*K2J_FreeMem_t)(void* text);
typedef void (*K2J_ReloadUserDict_t)(void);
typedef void (*K2J_SetPriorDict_t)(const char* list);
typedef char* (*K2J_GetPriorDict_t)(void);
typedef unsigned char (*K2J_GetProperty_t)(int id, void* value, int size);
typedef unsigned char (*K2J_SetProperty_t)(int id, void* value, int size);
typedef int (*K2J_InsertUserRecord_t)(const K2J_UserRecord* record);
typedef int (*K2J_ModifyUserRecord_t)(const K2J_UserRecord* record);
typedef int (*K2J_DeleteUserRecord_t)(const char* source);
typedef const K2J_UserDictList* (*K2J_GetUsrDictList_t)(void);
typedef int (*K2J_GetWordDicType_t)(const char* word, const char* translation);
typedef void (*K2J_GenSrc_t)(void);
typedef void (*K2J_GenDic_t)(void);
typedef void (*K2J_SetField_t)(int value);
typedef void (*K2J_SetHnj2han_t)(int value);
typedef void (*K2J_SetDelJPN_t)(int value);
typedef void (*K2J_SetJWin_t)(int value);
typedef int16_t (*GetAnalCnt_t)(void);
typedef const char* (*GetAnalText_t)(int index);
typedef const char* (*GetWordText_t)(int index);
typedef void (*Code_DetectHTMLFile_t)(const char* sourcePath, const char* targetPath, int flag,
                                      int* result);

#ifdef __cplusplus
}
#endif

#endif /* K2J_API_H */
