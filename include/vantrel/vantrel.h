/* Vantrel's figures from C (C99) and C++: a plan in whole cents with dates and scenarios, and a
 * loan of the first model with its reports, CSV schedules and summary, byte for byte what the
 * command line writes for the same texts.
 *
 * Every call returns a status; on a refusal, vantrel_message() gives the one line the command
 * line prints for it. Handles are opaque and freed by their own function; independent handles
 * may be used on several threads at once. Money is int64 cents (vantrel_cents_text writes them
 * with two decimals) or text with two decimals; dates are ISO texts (YYYY-MM-DD). Texts are UTF-8
 * and end with a NUL; a text a handle gives stays valid until the handle is freed. */
#ifndef VANTREL_VANTREL_H
#define VANTREL_VANTREL_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define VANTREL_API __attribute__((visibility("default")))
#else
#define VANTREL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The same numbers as the command line's exit statuses, and two of the library's own. */
typedef enum vantrel_status {
  VANTREL_OK = 0,
  VANTREL_FAILED = 1,  /* the figures refused it: the ledger, the form or the loan's faults */
  VANTREL_USAGE = 2,   /* a key, a text or a plan file refused as the command line refuses it */
  VANTREL_INVALID = 3, /* a null pointer, a scenario or period out of range, a small buffer */
  VANTREL_NO_MEMORY = 4
} vantrel_status;

/* "1.0.0". */
VANTREL_API const char* vantrel_version(void);

/* The line that tells why this thread's last call did not return VANTREL_OK ("vantrel: ..."),
 * as the command line prints it without its line end; "" after a call that succeeded. */
VANTREL_API const char* vantrel_message(void);

/* Cents as text with two decimals ("1847.15", "-0.05"); VANTREL_INVALID when `size` cannot hold
 * it and its NUL (24 bytes hold every amount). */
VANTREL_API vantrel_status vantrel_cents_text(int64_t cents, char* buffer, size_t size);

/* ---- Plans: the options of `vantrel plan` as key/value pairs, or a plan file (TOML). ---- */

typedef struct vantrel_plan_options vantrel_plan_options;
typedef struct vantrel_plan vantrel_plan;

VANTREL_API vantrel_status vantrel_plan_options_new(vantrel_plan_options** options);
VANTREL_API void vantrel_plan_options_free(vantrel_plan_options* options);
/* An option of the current scenario (the base until vantrel_plan_options_scenario): `key` is the
 * option's name without "--" ('-' or '_' between words), `value` its text as the command line
 * takes it; NULL for a flag given alone. Repeatable options are added again. */
VANTREL_API vantrel_status vantrel_plan_options_add(vantrel_plan_options* options, const char* key,
                                                    const char* value);
/* A scenario of the plan, as --vs NAME: the options added after it are its changes. */
VANTREL_API vantrel_status vantrel_plan_options_scenario(vantrel_plan_options* options,
                                                         const char* name);

/* The plan of the options. Without a start, the first payment is on the first of next month. */
VANTREL_API vantrel_status vantrel_plan_compute(const vantrel_plan_options* options,
                                                vantrel_plan** plan);
/* A plan file's text; `name` names it in messages as a path would ("plan.toml:3: rate ..."). */
VANTREL_API vantrel_status vantrel_plan_from_text(const char* text, const char* name,
                                                  vantrel_plan** plan);
VANTREL_API vantrel_status vantrel_plan_from_file(const char* path, vantrel_plan** plan);
VANTREL_API void vantrel_plan_free(vantrel_plan* plan);

/* The scenarios, the base first. */
VANTREL_API size_t vantrel_plan_scenario_count(const vantrel_plan* plan);
VANTREL_API const char* vantrel_plan_scenario_name(const vantrel_plan* plan, size_t scenario);

typedef struct vantrel_plan_summary {
  int32_t payments;
  char payoff_date[11];
  int64_t payment; /* the first period's scheduled payment, principal and interest */
  int64_t total_interest;
  int64_t total_principal; /* scheduled principal, without extras */
  int64_t total_extra;
  int64_t total_paid;
  int64_t total_escrow;
  int64_t total_pmi;
  char last_pmi_date[11]; /* "" when no PMI was paid */
  int64_t total_outlay;
  /* Against the first scenario (0 for the first itself). */
  int64_t interest_saved;
  int32_t payments_saved;       /* counts compare only plans of one period: */
  int32_t payments_saved_known; /* 0 (JSON's null) against a base of another period */
  int32_t days_saved;
} vantrel_plan_summary;

typedef struct vantrel_plan_period {
  int32_t n; /* 1 for the first payment */
  char date[11];
  char rate[16]; /* the annual rate charged, percent: "6.25", "6.125" */
  int64_t opening_balance;
  int64_t payment; /* interest + principal + extra */
  int64_t interest;
  int64_t principal;
  int64_t extra;
  int64_t balance; /* after the period */
  int64_t escrow;
  int64_t pmi;
  int64_t outlay; /* payment + escrow + pmi */
} vantrel_plan_period;

VANTREL_API vantrel_status vantrel_plan_summary_of(const vantrel_plan* plan, size_t scenario,
                                                   vantrel_plan_summary* summary);
VANTREL_API size_t vantrel_plan_period_count(const vantrel_plan* plan, size_t scenario);
VANTREL_API vantrel_status vantrel_plan_period_of(const vantrel_plan* plan, size_t scenario,
                                                  size_t index, vantrel_plan_period* period);
/* What `vantrel plan ... --json` and `--csv` write. */
VANTREL_API vantrel_status vantrel_plan_json(const vantrel_plan* plan, const char** text,
                                             size_t* length);
VANTREL_API vantrel_status vantrel_plan_csv(const vantrel_plan* plan, const char** text,
                                            size_t* length);

/* ---- Loans of the first model: the texts of the form's fields, as --balance ... take them. ----
 */

typedef struct vantrel_loan_fields {
  const char* balance; /* NULL: the field left as the form offers it */
  const char* terms;
  const char* apr;
  const char* payment;
  const char* principals;
  const char* monthly_amount;
} vantrel_loan_fields;

typedef struct vantrel_loan vantrel_loan;

/* The loan, computed: a loan the form or its figures refuse is refused here. */
VANTREL_API vantrel_status vantrel_loan_new(const vantrel_loan_fields* fields, vantrel_loan** loan);
VANTREL_API void vantrel_loan_free(vantrel_loan* loan);
/* What --summary, --csv and --report N [--comparison] write (a report's lines end in CR LF). */
VANTREL_API vantrel_status vantrel_loan_summary_json(vantrel_loan* loan, const char** text,
                                                     size_t* length);
VANTREL_API vantrel_status vantrel_loan_schedules_csv(vantrel_loan* loan, const char** text,
                                                      size_t* length);
VANTREL_API vantrel_status vantrel_loan_report(vantrel_loan* loan, int report, int comparison,
                                               const char** text, size_t* length);

#ifdef __cplusplus
}
#endif

#endif /* VANTREL_VANTREL_H */
