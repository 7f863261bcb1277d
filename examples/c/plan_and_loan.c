/* A plan with a scenario and a loan of the first model through Vantrel's C API: the plan's
 * summaries and first periods, the loan's summary as --summary writes it, and a refusal's
 * message.
 *
 *   cc plan_and_loan.c $(pkg-config --cflags --libs vantrel) -o plan_and_loan */
#include <stdio.h>
#include <stdlib.h>

#include <vantrel/vantrel.h>

/* Stops at the first refusal with exit status 1. The message belongs to this thread's last call,
   so it is read before any other library call replaces it. */
static void Check(vantrel_status status) {
  if (status != VANTREL_OK) {
    fprintf(stderr, "%s\n", vantrel_message());
    exit(1);
  }
}

/* The caller's buffer must hold 24 bytes, enough for every amount. Returning the same pointer lets
   the call stand as a printf argument. */
static const char* Money(int64_t cents, char* text) {
  Check(vantrel_cents_text(cents, text, 24));
  return text;
}

int main(void) {
  vantrel_plan_options* options;
  Check(vantrel_plan_options_new(&options));
  Check(vantrel_plan_options_add(options, "amount", "300000"));
  Check(vantrel_plan_options_add(options, "rate", "6.25"));
  Check(vantrel_plan_options_add(options, "term", "30y"));
  Check(vantrel_plan_options_add(options, "start", "2027-02-01"));
  Check(vantrel_plan_options_add(options, "extra", "200"));
  /* Options added so far belong to the base; those added from here on change only the scenario
     "lump". */
  Check(vantrel_plan_options_scenario(options, "lump"));
  Check(vantrel_plan_options_add(options, "lump", "20000:2030-06-01"));
  Check(vantrel_plan_options_add(options, "recast", NULL));
  vantrel_plan* plan;
  Check(vantrel_plan_compute(options, &plan));
  /* The computed plan is a handle of its own, so the options can go before it is read. */
  vantrel_plan_options_free(options);

  /* One buffer for each amount in a printf: all its arguments are evaluated before any is printed,
     so a shared buffer would show one amount several times. */
  char a[24], b[24], c[24], d[24];
  for (size_t s = 0; s < vantrel_plan_scenario_count(plan); ++s) {
    vantrel_plan_summary summary;
    Check(vantrel_plan_summary_of(plan, s, &summary));
    printf("%s: %d payments of %s, interest %s, paid off %s, saves %s\n",
           vantrel_plan_scenario_name(plan, s), summary.payments, Money(summary.payment, a),
           Money(summary.total_interest, b), summary.payoff_date, Money(summary.interest_saved, c));
    /* Indexes count from 0 while period.n counts from 1, so index 0 prints as payment 1. */
    for (size_t i = 0; i < 3; ++i) {
      vantrel_plan_period period;
      Check(vantrel_plan_period_of(plan, s, i, &period));
      printf("  %d %s %s%% pays %s: interest %s, balance %s\n", period.n, period.date, period.rate,
             Money(period.payment, a), Money(period.interest, b), Money(period.balance, d));
    }
  }
  /* The scenario names point into the plan and end with it. */
  vantrel_plan_free(plan);

  const vantrel_loan_fields fields = {"300000", "360", "6.25", NULL, "1", NULL};
  vantrel_loan* loan;
  Check(vantrel_loan_new(&fields, &loan));
  const char* text;
  size_t length;
  Check(vantrel_loan_summary_json(loan, &text, &length));
  /* Written by its length, before the loan that owns the text is freed. */
  fwrite(text, 1, length, stdout);
  vantrel_loan_free(loan);

  const vantrel_loan_fields refused = {"300000", "360", "six", NULL, NULL, NULL};
  if (vantrel_loan_new(&refused, &loan) != VANTREL_OK) printf("%s\n", vantrel_message());
  return 0;
}
