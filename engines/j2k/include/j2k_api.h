/* The C interface of the Japanese-to-Korean engine library (libpyrand.so): the layouts that
 * cross the library boundary and the types of its exported entries, for hosts that load the
 * library at run time and bind the entries by name. Texts are zero-terminated: Japanese in
 * Shift_JIS, Korean in KS X 1001. Heap texts returned by the engine are freed with
 * J2K_FreeMem. */
#ifndef J2K_API_H
#define J2K_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One record of the user dictionary "UserDict.jk" or the learned words "study.jk"
 * (110 bytes). Texts are NUL-terminated and NUL-padded. */
typedef struct J2K_UserRecord {
  uint8_t status;        /* 0 valid; anything else marks a deleted record */
  char source[31];       /* Japanese word, Shift_JIS */
  char translation[31];  /* Korean, KS X 1001 */
  char pos[5];           /* class code */
  char attributes[21];   /* semantic codes */
  char features[21];     /* feature codes */
} J2K_UserRecord;

#ifdef __cplusplus
static_assert(sizeof(J2K_UserRecord) == 110, "J2K_UserRecord is the 110-byte file record");
#endif

/* The engine's list of user-dictionary records: learned words first, then the user
 * dictionary, then records inserted since the last load. Owned by the engine; valid until the
 * next call that reads or changes the user dictionary. */
typedef struct J2K_UserDictList {
  int32_t count;
  const J2K_UserRecord* records;
} J2K_UserDictList;

/* The notifications the engine sends to a caller's window during a translation: WM_COPYDATA
 * (0x004A) whose dwData is one of these codes and whose data is a zero-terminated text.
 * J2K_TRN_POSMAP carries the position map of a sentence ("%04d,%04d^%04d,%04d#" per word:
 * source start and length, target start and length, then the word's alternatives each
 * followed by '^', and a '^' before the next record); J2K_TRN_SOURCE the source text as the
 * engine rebuilt it. */
enum {
  J2K_TRN_LINE1 = 1034,
  J2K_TRN_LINE2 = 1035,
  J2K_TRN_LINE3 = 1036,
  J2K_TRN_LINE4 = 1037,
  J2K_TRN_START = 1124,
  J2K_TRN_END = 1125,
  J2K_TRN_PROGRESS = 1126,
  J2K_TRN_SENTENCE = 1127,
  J2K_TRN_STOPPED = 1128,
  J2K_TRN_SOURCE = 1134,
  J2K_TRN_TOKENS = 1144,
  J2K_TRN_TOKEN_DONE = 1145,
  J2K_TRN_POSMAP = 1146
};

/* Window handles and job handles are 32-bit ids. */
typedef uint32_t J2K_Window;
typedef uint32_t J2K_Job;

typedef int (*J2K_Initialize_t)(void);
typedef int (*J2K_InitializeEx_t)(const char* dataFolder);
/* Why the last entry called on this thread failed (code page 949), "" when it did not. Owned
 * by the library; valid until the thread's next entry. */
typedef const char* (*J2K_GetLastError_t)(void);
typedef int (*J2K_Terminate_t)(void);
/* The asynchronous entries answer the job's handle, or 0 when it cannot start: no engine, no
 * text, or 256 jobs already waiting for their turn (a host that starts jobs faster than they run
 * is refused until some have run). Terminate ends the jobs still waiting without running them,
 * each with its stop and end notifications. */
/* A sentence job: the Korean of each sentence arrives as TRN_SENTENCE. */
typedef J2K_Job (*J2K_TranslateMM_t)(J2K_Window window, const char* text);
/* A document job that keeps its result and sends it with TRN_END when the engine ends; 0 when
 * no job could start. */
typedef J2K_Job (*J2K_TranslateMMEx_t)(J2K_Window window, const char* text);
/* A document job over a file's text; the result stays in the job. */
typedef J2K_Job (*J2K_TranslateFM_t)(J2K_Window window, const char* path);
typedef char* (*J2K_TranslateMMNT_t)(J2K_Window window, const char* text, int posMapOption,
                                     int dictionaryMode);
typedef char* (*J2K_TranslateChat_t)(const char* text);
typedef int (*J2K_StopTranslation_t)(J2K_Job job);
typedef void* (*J2K_FreeMem_t)(void* text);
typedef int (*J2K_SetWord_t)(J2K_Window window, int wordRecord, int endingRecord,
                             int newWordRecord, int newEndingRecord);
typedef int (*J2K_ReloadUserDict_t)(void);
typedef void (*J2K_SetPriorDict_t)(const char* codes);
typedef char* (*J2K_GetPriorDict_t)(void);
typedef unsigned char (*J2K_GetProperty_t)(int id, void* value, int size);
typedef unsigned char (*J2K_SetProperty_t)(int id, void* value, int size);
typedef int (*J2K_InsertUserRecord_t)(const J2K_UserRecord* record);
typedef int (*J2K_ModifyUserRecord_t)(const J2K_UserRecord* record);
typedef int (*J2K_DeleteUserRecord_t)(const char* source);
typedef const J2K_UserDictList* (*J2K_GetUsrDictList_t)(void);
typedef int (*J2K_GetWordDicType_t)(const char* word, const char* translation);
typedef void (*J2K_GenSrc_t)(void);
typedef void (*J2K_GenDic_t)(void);
typedef void (*J2K_SetField_t)(int value);
typedef void (*J2K_SetHnj2han_t)(int value);
typedef void (*J2K_SetDelJPN_t)(int value);
typedef void (*J2K_SetJWin_t)(int value);
typedef void (*J2K_Code_DetectHTMLFile_t)(const char* sourcePath, const char* targetPath,
                                          int flag, int* result);

#ifdef __cplusplus
}
#endif

#endif /* J2K_API_H */
