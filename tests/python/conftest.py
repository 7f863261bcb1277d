"""What the Python module's tests share: the command line they are held to (VANTREL_PROGRAM)
and running it."""
import os
import subprocess

import hypothesis
import pytest

# Generated cases are the same on every run, so that a failure in CI is met again at home.
hypothesis.settings.register_profile("vantrel", derandomize=True, deadline=None,
                                     suppress_health_check=[hypothesis.HealthCheck.too_slow],
                                     database=None)
hypothesis.settings.load_profile("vantrel")

PROGRAM = os.environ.get("VANTREL_PROGRAM", "vantrel")


def run(*arguments, stdin=None):
    """The command line's exit status, standard output (bytes) and standard error (text)."""
    done = subprocess.run([PROGRAM, *arguments], input=stdin, capture_output=True)
    return done.returncode, done.stdout, done.stderr.decode()


@pytest.fixture
def program():
    return run
