"""What the harness's tests share: a command run with its output caught, and the verdict on
each case, printed as "ok: ..." or "WRONG: ..." with the output that was not right."""
import subprocess


def run(command, **options):
    """Runs `command`; answers its exit code and all it printed, standard error included."""
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **options)
    return done.returncode, done.stdout.decode("utf-8", "replace")


class Verdicts:
    """The cases judged so far; `exit_code()` is 1 when any was wrong."""

    def __init__(self):
        self.wrong = 0

    def judge(self, case, code, passes, output, wanted="", missing=False):
        """A case is right when its exit code is 0 exactly when it `passes`, and nothing that its
        output had to hold (`wanted`, named in the verdict) is `missing`."""
        if (code == 0) == passes and not missing:
            print(f"ok: {case}: exit code {code}{', ' + wanted if wanted else ''}")
            return
        self.wrong += 1
        print(f"WRONG: {case}: exit code {code}, expected {'a pass' if passes else 'a failure'}"
              f"{' ' + wanted if wanted else ''}; the output:\n{output}")

    def exit_code(self):
        return 1 if self.wrong else 0
