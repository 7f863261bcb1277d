/* Independent handles on several threads at once: each thread computes plans and loans that
 * the main thread computed alone first, and must get the same bytes; each thread's refusals
 * leave their own message. Run under the sanitizers too. */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vantrel/vantrel.h>

enum { kThreads = 8, kCases = 12, kRounds = 3 };

/* Written by main before it starts the first thread and freed after the last join, so the threads
   only read these arrays and need no lock. */
static char* expected_plans[kCases];
static char* expected_loans[kCases];

/* Gives case c's plan as JSON in a heap copy the caller frees, or NULL on failure. Each case has
   its own amount: c = 5 asks for 275000 at 5.5 over 15y, c = 6 for 300000 at 6.6 over 30y. */
static char* PlanJson(int c) {
  char amount[32], rate[32];
  snprintf(amount, sizeof amount, "%d", 150000 + 25000 * c);
  snprintf(rate, sizeof rate, "%d.%d", 4 + c % 4, c % 10);
  vantrel_plan_options* options;
  vantrel_plan* plan;
  const char* text;
  if (vantrel_plan_options_new(&options) != VANTREL_OK) return NULL;
  vantrel_plan_options_add(options, "amount", amount);
  vantrel_plan_options_add(options, "rate", rate);
  vantrel_plan_options_add(options, "term", c % 2 ? "15y" : "30y");
  vantrel_plan_options_add(options, "start", "2027-03-01");
  vantrel_plan_options_scenario(options, "extra");
  vantrel_plan_options_add(options, "extra", "150");
  const vantrel_status status = vantrel_plan_compute(options, &plan);
  /* Freed whether or not the plan was computed, and before its JSON is read, so the plan has to
     stand without its options. */
  vantrel_plan_options_free(options);
  if (status != VANTREL_OK || vantrel_plan_json(plan, &text, NULL) != VANTREL_OK) return NULL;
  /* Copied while the plan is still alive, so the text can be compared after the plan is freed. */
  char* copy = strdup(text);
  vantrel_plan_free(plan);
  return copy;
}

/* As PlanJson, for a loan: c = 3 reports on a balance of 111000 over 180 with the arguments 4 and
   1. */
static char* LoanReport(int c) {
  char balance[32];
  snprintf(balance, sizeof balance, "%d", 90000 + 7000 * c);
  const vantrel_loan_fields fields = {balance, c % 2 ? "180" : "360", "7.5", NULL, "2", NULL};
  vantrel_loan* loan;
  const char* text;
  if (vantrel_loan_new(&fields, &loan) != VANTREL_OK) return NULL;
  char* copy = NULL;
  if (vantrel_loan_report(loan, 1 + c % 5, c % 3 == 0, &text, NULL) == VANTREL_OK) {
    copy = strdup(text);
  }
  vantrel_loan_free(loan);
  return copy;
}

/* Returns NULL on success, otherwise a string literal that main prints and must not free. */
static void* Work(void* argument) {
  const int thread = (int)(size_t)argument;
  for (int round = 0; round < kRounds; ++round) {
    for (int k = 0; k < kCases; ++k) {
      /* Each thread starts at its own case and wraps around, thread 3 running 3 to 11 and then 0
         to 2, so different cases overlap in time. */
      const int c = (k + thread) % kCases;
      char* plan = PlanJson(c);
      char* report = LoanReport(c);
      const int same = plan && report && strcmp(plan, expected_plans[c]) == 0 &&
                       strcmp(report, expected_loans[c]) == 0;
      free(plan);
      free(report);
      if (!same) return "other bytes on a thread than alone";
      /* A refusal of this thread's own text, read back while the others refuse theirs. */
      char amount[32];
      /* The trailing x makes the amount unreadable as a number, and the digit differs per thread:
         thread 3 must find "3x", quotes included, in its message. */
      snprintf(amount, sizeof amount, "%dx", thread);
      vantrel_plan_options* options;
      vantrel_plan* plan_refused;
      vantrel_plan_options_new(&options);
      vantrel_plan_options_add(options, "amount", amount);
      vantrel_plan_options_add(options, "rate", "5");
      vantrel_plan_options_add(options, "term", "10y");
      const vantrel_status status = vantrel_plan_compute(options, &plan_refused);
      vantrel_plan_options_free(options);
      char quoted[40];
      snprintf(quoted, sizeof quoted, "\"%s\"", amount);
      if (status != VANTREL_USAGE || !strstr(vantrel_message(), quoted)) {
        return "a refusal's message not the thread's own";
      }
    }
  }
  return NULL;
}

int main(void) {
  for (int c = 0; c < kCases; ++c) {
    expected_plans[c] = PlanJson(c);
    expected_loans[c] = LoanReport(c);
    if (!expected_plans[c] || !expected_loans[c]) {
      fprintf(stderr, "threads: case %d failed alone: %s\n", c, vantrel_message());
      return 1;
    }
  }
  pthread_t threads[kThreads];
  for (int t = 0; t < kThreads; ++t) pthread_create(&threads[t], NULL, Work, (void*)(size_t)t);
  int failed = 0;
  /* Every thread is joined, even after one has failed, before the expected texts are freed. */
  for (int t = 0; t < kThreads; ++t) {
    void* problem;
    pthread_join(threads[t], &problem);
    if (problem) {
      fprintf(stderr, "threads: thread %d: %s\n", t, (const char*)problem);
      failed = 1;
    }
  }
  for (int c = 0; c < kCases; ++c) {
    free(expected_plans[c]);
    free(expected_loans[c]);
  }
  if (!failed)
    printf("threads: %d threads, %d plans and loans each, the same bytes\n", kThreads,
           kCases * kRounds);
  return failed;
}
